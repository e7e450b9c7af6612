// The comparison relay for bench/game_load: the same room and table events over the official
// socket.io 4 server, with nothing behind them (no accounts, no rules, no storage). A room is
// created with its seat count and filled by joins; the turn goes round once every member has
// handed it back (kept by the holder when the copies report a 6), with a random die; rolls and
// moves go to the other members. Option: --port P (0: any). Prints {"event":"listening","port":N}.
"use strict";
const http = require("http");
const { Server } = require("socket.io");
const { print, options } = require("./peer-io");

const opts = options({ port: 0 });
const httpServer = http.createServer();
const io = new Server(httpServer, { transports: ["websocket"], pingInterval: 25000, pingTimeout: 60000 });
const rooms = new Map();
let lastRoom = 0;

function userlist(room) {
  return room.members.map((m) => ({ username: m.name, photo: m.photo, points: "0", level: "0" }));
}

function leave(socket) {
  const id = socket.data.room;
  if (id === undefined) return;
  socket.leave(id);
  socket.data.room = undefined;
  const room = rooms.get(id);
  if (!room) return;
  room.members = room.members.filter((m) => m.socket !== socket);
  if (room.members.length === 0) rooms.delete(id);
}

io.on("connection", (socket) => {
  socket.on("REQ_CREATE_ROOM", (data) => {
    const id = String(++lastRoom);
    rooms.set(id, { seats: Number(data.seat_limit), members: [], copies: 0, holder: -1 });
    socket.emit("REQ_CREATE_ROOM_RESULT", { result: "success", roomID: id });
  });
  socket.on("REQ_JOIN_ROOM", (data) => {
    const id = String(data.roomID);
    const room = rooms.get(id);
    if (!room || room.members.length >= room.seats) {
      socket.emit("REQ_ENTER_ROOM_RESULT", { result: "failed", message: "no room to join" });
      return;
    }
    leave(socket);
    socket.join(id);
    socket.data.room = id;
    room.members.push({ socket, name: data.username, photo: data.photo });
    io.to(id).emit("REQ_USERLIST_ROOM_RESULT", { roomid: id, userlist: userlist(room) });
    if (room.members.length === room.seats) io.to(id).emit("REQ_ENTER_ROOM_RESULT", { result: "success" });
  });
  socket.on("REQ_TURNUSER", (data) => {
    const room = rooms.get(String(data.roomid));
    if (!room || room.members.length < room.seats) return;
    room.copies += 1;
    if (room.copies < room.members.length) return;
    room.copies = 0;
    if (room.holder < 0) room.holder = Math.floor(Math.random() * room.members.length);
    else if (data.dice !== "6") room.holder = (room.holder + 1) % room.members.length;
    const dice = 1 + Math.floor(Math.random() * 6);
    io.to(String(data.roomid)).emit("REQ_TURNUSER_RESULT", { turnuser: room.members[room.holder].name, dice });
  });
  socket.on("REQ_ROLL_DICE", (data) => {
    socket.to(String(data.roomid)).emit("REQ_ROLL_DICE_RESULT", { roller: data.roller, dice: data.dice });
  });
  socket.on("REQ_MOVE_TOKEN", (data) => {
    socket
      .to(String(data.roomid))
      .emit("REQ_MOVE_TOKEN_RESULT", { status: data.status, mover: data.mover, path: data.path });
  });
  socket.on("disconnect", () => leave(socket));
});

httpServer.listen(opts.port, "127.0.0.1", () => print({ event: "listening", port: httpServer.address().port }));

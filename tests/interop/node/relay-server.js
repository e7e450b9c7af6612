// A socket.io 4 server for the client tests. Every event "X" a client sends is printed and
// answered to that client as "X_RESULT" with the same arguments. Commands on stdin:
//   {"cmd":"emit","event":E,"data":D}   emit E with D to every client
//   {"cmd":"binary","event":E,"data":D,"key":K,"bytes":N}  the same with D[K] N bytes of binary
//   {"cmd":"drop","how":"disconnect"}   server-side disconnect of every client (sends 41)
//   {"cmd":"drop","how":"close"}        close every client's transport without a word
//   {"cmd":"freeze"}                    stop pinging and answering the clients connected now
// Options: --ping-interval MS --ping-timeout MS. A client whose auth has "refuse": true is
// refused by middleware.
"use strict";
const http = require("http");
const { Server } = require("socket.io");
const { print, onCommands, options } = require("./peer-io");

const opts = options({ "ping-interval": 25000, "ping-timeout": 20000 });
const httpServer = http.createServer();
const io = new Server(httpServer, {
  transports: ["websocket"],
  pingInterval: opts["ping-interval"],
  pingTimeout: opts["ping-timeout"],
});
const frozen = new Set();

io.use((socket, next) => {
  if (socket.handshake.auth && socket.handshake.auth.refuse) {
    print({ event: "refused", auth: socket.handshake.auth });
    next(new Error("refused by the test server"));
  } else {
    next();
  }
});

io.on("connection", (socket) => {
  const sid = socket.conn.id;
  print({ event: "connection", sid, id: socket.id, auth: socket.handshake.auth });
  socket.onAny((name, ...args) => {
    print({ event: "message", sid, name, args });
    if (!frozen.has(socket)) socket.emit(name + "_RESULT", ...args);
  });
  socket.on("disconnect", (reason) => print({ event: "disconnect", sid, reason }));
});

onCommands((command) => {
  switch (command.cmd) {
    case "emit":
      io.emit(command.event, command.data);
      break;
    case "binary":
      io.emit(command.event, { ...command.data, [command.key]: Buffer.alloc(command.bytes, 7) });
      break;
    case "drop":
      for (const socket of io.of("/").sockets.values()) {
        if (command.how === "close") socket.conn.close();
        else socket.disconnect(true);
      }
      break;
    case "freeze":
      for (const socket of io.of("/").sockets.values()) {
        // engine.io keeps its heartbeat in these two timers; without them the socket is silent.
        const conn = socket.conn;
        clearTimeout(conn.pingIntervalTimer);
        clearTimeout(conn.pingTimeoutTimer);
        conn.schedulePing = () => {};
        conn.resetPingTimeout = () => {};
        frozen.add(socket);
      }
      break;
    default:
      print({ event: "error", message: "unknown command " + command.cmd });
      return;
  }
  print({ event: "done", cmd: command.cmd });
});

httpServer.listen(0, "127.0.0.1", () => print({ event: "listening", port: httpServer.address().port }));

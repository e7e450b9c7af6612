// A bare Engine.IO WebSocket server that opens every session with the open packet it is given,
// as it stands, so the client tests can offer handshakes no socket.io server would send. It then
// answers the namespace connect and prints each one.
// Options: --packet TEXT (the whole open packet, "0" and its JSON, kept as text so numbers past
// JavaScript's precision reach the client as written).
"use strict";
const http = require("http");
const { WebSocketServer } = require("ws");
const { print, onCommands, options } = require("./peer-io");

const opts = options({ packet: "" });
const httpServer = http.createServer();
const wss = new WebSocketServer({ server: httpServer });

wss.on("connection", (ws) => {
  ws.send(String(opts.packet));
  ws.on("message", (data) => {
    const text = data.toString();
    if (text.startsWith("40")) {
      print({ event: "connect" });
      ws.send('40{"sid":"ns-1"}');
    }
  });
  ws.on("close", () => print({ event: "close" }));
});

onCommands(() => {});
httpServer.listen(0, "127.0.0.1", () => print({ event: "listening", port: httpServer.address().port }));

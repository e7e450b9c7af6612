// A bare WebSocket peer (the ws package) for what no well-behaved client does: never connecting
// the namespace, never answering pings, stopping reading. Options: --url URL [--origin O] (the
// Origin header a browser page would send). Prints every frame and the close. Commands on stdin:
//   {"cmd":"send","text":T}   send one text frame
//   {"cmd":"pause"}           stop reading from the socket
//   {"cmd":"fragments","parts":[T,...]}  send one text message in as many frames as parts
//   {"cmd":"binary","text":T} send T as one binary frame
//   {"cmd":"ping","text":T}   send a WebSocket ping (its pong prints {"event":"pong"})
//   {"cmd":"close","code":N,"reason":T}  start the close handshake
"use strict";
const WebSocket = require("ws");
const { print, onCommands, options } = require("./peer-io");

const opts = options({ url: "", origin: null });
const ws = new WebSocket(opts.url, { perMessageDeflate: false, ...(opts.origin ? { origin: opts.origin } : {}) });
ws.on("open", () => print({ event: "open" }));
ws.on("message", (data) => print({ event: "frame", text: data.toString() }));
ws.on("pong", (data) => print({ event: "pong", text: data.toString() }));
ws.on("close", (code, reason) => print({ event: "close", code, reason: reason.toString() }));
ws.on("error", (err) => print({ event: "error", message: err.message }));
ws.on("unexpected-response", (req, res) => {
  let body = "";
  res.on("data", (chunk) => (body += chunk));
  res.on("end", () => print({ event: "http", status: res.statusCode, body }));
});

onCommands((command) => {
  switch (command.cmd) {
    case "send":
      ws.send(command.text);
      break;
    case "pause":
      ws.pause();
      break;
    case "fragments":
      command.parts.forEach((part, i) => ws.send(part, { fin: i === command.parts.length - 1 }));
      break;
    case "binary":
      ws.send(Buffer.from(command.text), { binary: true });
      break;
    case "ping":
      ws.ping(command.text);
      break;
    case "close":
      ws.close(command.code, command.reason);
      break;
    default:
      print({ event: "error", message: "unknown command " + command.cmd });
      return;
  }
  print({ event: "done", cmd: command.cmd });
});

// The official socket.io-client 4, driven by the server tests. Options: --url URL --auth JSON.
// Prints connect, connect_error, disconnect (with the WebSocket close code and reason), every
// event and every acknowledgement. Commands on stdin:
//   {"cmd":"emit","event":E,"args":[...],"ack":true?}  emit, waiting for an ack when asked
//   {"cmd":"flood","event":E,"count":N}                emit E N times at once
//   {"cmd":"big","event":E,"bytes":N}                  emit E with one text of N bytes
//   {"cmd":"mute"}                                     stop answering pings (and sending)
//   {"cmd":"disconnect"}                               disconnect from the namespace
"use strict";
const { io } = require("socket.io-client");
const { print, onCommands, options } = require("./peer-io");

const opts = options({ url: "", auth: {} });
const socket = io(opts.url, {
  transports: ["websocket"],
  auth: opts.auth,
  reconnection: false,
  timeout: 5000,
});

socket.on("connect", () => print({ event: "connect", id: socket.id }));
socket.on("connect_error", (err) => print({ event: "connect_error", message: err.message }));
socket.on("disconnect", (reason, details) => {
  const close = details && details.context ? details.context : {};
  print({
    event: "disconnect",
    reason,
    code: close.code === undefined ? null : close.code,
    closeReason: close.reason === undefined ? null : String(close.reason),
  });
});
socket.onAny((name, ...args) => print({ event: "message", name, args }));

onCommands((command) => {
  switch (command.cmd) {
    case "emit":
      if (command.ack) {
        socket.emit(command.event, ...(command.args || []), (...answer) =>
          print({ event: "ack", args: answer }),
        );
      } else {
        socket.emit(command.event, ...(command.args || []));
      }
      break;
    case "flood":
      for (let i = 0; i < command.count; i++) socket.emit(command.event, { seq: String(i) });
      break;
    case "big":
      socket.emit(command.event, "x".repeat(command.bytes));
      break;
    case "mute":
      // engine.io-client 6 (pinned in package-lock.json) sends its pongs through _sendPacket.
      socket.io.engine._sendPacket = () => {};
      break;
    case "disconnect":
      socket.disconnect();
      break;
    default:
      print({ event: "error", message: "unknown command " + command.cmd });
      return;
  }
  print({ event: "done", cmd: command.cmd });
});

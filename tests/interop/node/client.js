// The official socket.io-client 4, driven by the tests. Options:
//   --url URL --auth JSON
//   --transports websocket|default   websocket only (the default here), or the client's own
//                                    defaults: long-polling first, then the upgrade to WebSocket
//   --namespaces JSON                the namespaces to open on the one connection (["/"])
// Reconnection is off and the connect time-out 5 s, so a test sees every failure once.
// Prints connect (with the transport in use), connect_error, disconnect (with the WebSocket close
// code and reason), upgrade, every event and every acknowledgement; each line names its namespace.
// Commands on stdin (the namespace "/" unless "nsp" says otherwise):
//   {"cmd":"emit","event":E,"args":[...],"ack":true?}  emit, waiting for an ack when asked
//   {"cmd":"binary","event":E,"data":{...},"key":K,"bytes":N,"ack":true?}
//                                                      emit data with data[K] N bytes of binary
//   {"cmd":"flood","event":E,"count":N}                emit E N times at once
//   {"cmd":"big","event":E,"bytes":N}                  emit E with one text of N bytes
//   {"cmd":"transport"}                                print the transport in use
//   {"cmd":"mute"}                                     stop answering pings (and sending)
//   {"cmd":"disconnect"}                               disconnect from the namespace
"use strict";
const { Manager } = require("socket.io-client");
const { print, onCommands, options } = require("./peer-io");

const opts = options({ url: "", auth: {}, transports: "websocket", namespaces: ["/"] });
const settings = { reconnection: false, timeout: 5000 };
if (opts.transports === "websocket") settings.transports = ["websocket"];
const manager = new Manager(opts.url, settings);
const transport = () => (manager.engine && manager.engine.transport ? manager.engine.transport.name : null);
manager.on("open", () => manager.engine.on("upgrade", (t) => print({ event: "upgrade", transport: t.name })));

const sockets = new Map();
for (const nsp of opts.namespaces) {
  const socket = manager.socket(nsp, { auth: opts.auth });
  sockets.set(nsp, socket);
  socket.on("connect", () => print({ event: "connect", nsp, id: socket.id, transport: transport() }));
  socket.on("connect_error", (err) => print({ event: "connect_error", nsp, message: err.message }));
  socket.on("disconnect", (reason, details) => {
    const close = details && details.context ? details.context : {};
    print({
      event: "disconnect",
      nsp,
      reason,
      code: close.code === undefined ? null : close.code,
      closeReason: close.reason === undefined ? null : String(close.reason),
    });
  });
  socket.onAny((name, ...args) => print({ event: "message", nsp, name, args }));
}

function emit(socket, event, args, ack) {
  if (ack) {
    socket.emit(event, ...args, (...answer) => print({ event: "ack", args: answer }));
  } else {
    socket.emit(event, ...args);
  }
}

onCommands((command) => {
  const socket = sockets.get(command.nsp || "/");
  switch (command.cmd) {
    case "emit":
      emit(socket, command.event, command.args || [], command.ack);
      break;
    case "binary": {
      const data = { ...command.data };
      data[command.key] = Buffer.from(Array.from({ length: command.bytes }, (_, i) => i % 256));
      emit(socket, command.event, [data], command.ack);
      break;
    }
    case "flood":
      for (let i = 0; i < command.count; i++) socket.emit(command.event, { seq: String(i) });
      break;
    case "big":
      socket.emit(command.event, "x".repeat(command.bytes));
      break;
    case "transport":
      print({ event: "transport", transport: transport() });
      break;
    case "mute":
      // engine.io-client 6 (pinned in package-lock.json) sends its pongs through _sendPacket.
      manager.engine._sendPacket = () => {};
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

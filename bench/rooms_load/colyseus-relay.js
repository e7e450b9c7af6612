// The comparison server for bench_rooms_load: Colyseus with one relay room type. A room is made
// with its size; each "event" message a member sends goes to the room's other members with the
// sender's session id, as the room service relays raise_event. No state is synchronised.
// Option: --port P (0: any). Prints {"event":"listening","port":N}.
"use strict";
const http = require("http");
const path = require("path");
// The npm packages are installed beside the interop peers (scripts/install-node-peers).
const peers = require("module").createRequire(path.join(__dirname, "../../tests/interop/node/"));
const { Server, Room } = peers("@colyseus/core");
const { WebSocketTransport } = peers("@colyseus/ws-transport");
const { print, options } = peers("./peer-io");

const opts = options({ port: 0 });

class RelayRoom extends Room {
  onCreate(settings) {
    this.maxClients = Number(settings.size);
    this.onMessage("event", (client, message) => {
      this.broadcast("event", { code: message.code, content: message.content, sender: client.sessionId }, { except: client });
    });
  }
}

const httpServer = http.createServer();
const server = new Server({ transport: new WebSocketTransport({ server: httpServer }), greet: false });
server.define("relay", RelayRoom);
server.listen(opts.port).then(() => print({ event: "listening", port: httpServer.address().port }));

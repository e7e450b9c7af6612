// The load of bench_rooms_load against colyseus-relay.js, through Colyseus' own client
// (colyseus.js): the same members, room size, rate and event content, measured the same way
// (send time in the content, latency taken at each receiver in buckets 1% wide, the server's
// VmRSS before and after the members connect). A room's members share one worker process, so
// sender and receiver read one clock; the workers together keep the load off one JavaScript
// thread. Options: --port, --members, --room-size, --interval-ms, --workers, --forming,
// --warmup, --duration, --server-pid. Prints one RESULT line like bench_rooms_load's.
"use strict";
const fs = require("fs");
const path = require("path");
const { fork } = require("child_process");
const peers = require("module").createRequire(path.join(__dirname, "../../tests/interop/node/"));
const { options } = peers("./peer-io");

const opts = options({
  port: 2567, members: 1000, "room-size": 4, "interval-ms": 100, workers: 8, forming: 16,
  warmup: 3, duration: 20, "server-pid": 0, worker: -1, "setup-limit": 300,
});
const STEP = Math.log(1.01);
const EVENT_CODE = 12;
const nowUs = () => Number(process.hrtime.bigint() / 1000n);

if (opts.worker >= 0) runWorker();
else runParent().catch((err) => {
  console.error("colyseus-load:", err);
  process.exit(1);
});

// One worker: rooms worker, worker + workers, ... of the run.
function runWorker() {
  const { Client } = peers("colyseus.js");
  const client = new Client(`ws://127.0.0.1:${opts.port}`);
  const size = opts["room-size"];
  const rooms = Math.floor(opts.members / size);
  const members = rooms * size;
  const mine = [];
  for (let r = opts.worker; r < rooms; r += opts.workers) mine.push(r);
  const counts = { sent: 0, delivered: 0, refused: 0, closed: 0 };
  const buckets = [];
  let measuring = false;
  let firstProblem = "none";
  const problem = (what) => {
    if (firstProblem === "none") firstProblem = what;
  };

  function listen(room) {
    room.onMessage("event", (message) => {
      if (!measuring) return;
      counts.delivered++;
      const b = Math.floor(Math.log1p(Math.max(0, nowUs() - message.content[2])) / STEP);
      buckets[b] = (buckets[b] || 0) + 1;
    });
    room.onError((code, message) => {
      counts.refused++;
      problem(`error ${code}: ${message}`);
    });
    room.onLeave((code) => {
      counts.closed++;
      problem(`left with code ${code}`);
    });
  }

  async function form(r) {
    const first = await client.create("relay", { size });
    listen(first);
    const others = [];
    for (let m = 1; m < size; m++) others.push(client.joinById(first.roomId));
    const joined = await Promise.all(others);
    joined.forEach(listen);
    process.send({ kind: "seated", members: size });
    return [r, [first, ...joined]];
  }

  const formed = [];
  async function formAll() {
    let next = 0;
    const lane = async () => {
      while (next < mine.length) {
        const r = mine[next++];
        try {
          formed.push(await form(r));
        } catch (err) {
          counts.refused++;
          problem(`forming room ${r}: ${err.message || err}`);
          process.send({ kind: "failed", problem: firstProblem });
        }
      }
    };
    await Promise.all(Array.from({ length: opts.forming }, lane));
  }

  function raiseEvents() {
    const start = Date.now();
    for (const [r, roomMembers] of formed) {
      roomMembers.forEach((room, seat) => {
        // Every member of the run at its own point of the interval, so the load is steady.
        const offset = (opts["interval-ms"] * (r * size + seat)) / members;
        const tick = () => {
          room.send("event", { code: EVENT_CODE, content: ["12_3471", "5;2", nowUs()] });
          if (measuring) counts.sent++;
        };
        setTimeout(() => {
          tick();
          setInterval(tick, opts["interval-ms"]);
        }, Math.max(0, start + offset - Date.now()));
      });
    }
  }

  let windowStart = 0;
  process.on("message", (command) => {
    if (command.kind === "raise") raiseEvents();
    if (command.kind === "measure") {
      measuring = true;
      windowStart = nowUs();
    }
    if (command.kind === "report") {
      measuring = false;
      const seconds = (nowUs() - windowStart) / 1e6;
      process.send({ kind: "report", counts, seconds, buckets, problem: firstProblem }, () => process.exit(0));
    }
  });
  formAll();
}

function residentKib(pid) {
  if (!pid) return null;
  const match = /VmRSS:\s+(\d+)/.exec(fs.readFileSync(`/proc/${pid}/status`, "utf8"));
  return match ? Number(match[1]) : null;
}

function quantileMs(buckets, total, q) {
  if (total === 0) return 0;
  const rank = Math.max(1, Math.ceil(q * total));
  let seen = 0;
  for (let b = 0; b < buckets.length; b++) {
    seen += buckets[b] || 0;
    if (seen >= rank) return Math.expm1((b + 1) * STEP) / 1000;
  }
  return Math.expm1(buckets.length * STEP) / 1000;
}

async function runParent() {
  const size = opts["room-size"];
  const members = Math.floor(opts.members / size) * size;
  const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
  console.log(`colyseus_load: Colyseus relay on port ${opts.port}, ${members} members in rooms of ${size}, ` +
              `an event per member every ${opts["interval-ms"]} ms, ${opts.workers} workers`);
  const before = residentKib(opts["server-pid"]);
  const setupStart = Date.now();
  let seated = 0;
  let failed = null;
  const reports = [];
  const workers = [];
  for (let w = 0; w < opts.workers; w++) {
    const args = process.argv.slice(2).concat(["--worker", String(w)]);
    const worker = fork(__filename, args);
    worker.on("message", (message) => {
      if (message.kind === "seated") seated += message.members;
      if (message.kind === "failed") failed = failed || message.problem;
      if (message.kind === "report") reports.push(message);
    });
    workers.push(worker);
  }
  while (seated < members && !failed && Date.now() - setupStart < opts["setup-limit"] * 1000) await sleep(20);
  if (seated < members) {
    console.log(`colyseus_load: only ${seated} of ${members} members were seated; first problem: ${failed}`);
    workers.forEach((worker) => worker.kill());
    process.exit(1);
  }
  const setupSeconds = (Date.now() - setupStart) / 1000;
  const after = residentKib(opts["server-pid"]);
  workers.forEach((worker) => worker.send({ kind: "raise" }));
  await sleep(opts.warmup * 1000);
  workers.forEach((worker) => worker.send({ kind: "measure" }));
  await sleep(opts.duration * 1000);
  workers.forEach((worker) => worker.send({ kind: "report" }));
  while (reports.length < workers.length) await sleep(20);

  const total = { sent: 0, delivered: 0, refused: 0, closed: 0 };
  const buckets = [];
  let sentPerS = 0;
  let deliveredPerS = 0;
  let problem = "none";
  for (const report of reports) {
    for (const key of Object.keys(total)) total[key] += report.counts[key];
    sentPerS += report.counts.sent / report.seconds;
    deliveredPerS += report.counts.delivered / report.seconds;
    report.buckets.forEach((n, b) => {
      buckets[b] = (buckets[b] || 0) + (n || 0);
    });
    if (problem === "none") problem = report.problem;
  }
  const count = buckets.reduce((sum, n) => sum + (n || 0), 0);
  const offered = (1000 * members * (size - 1)) / opts["interval-ms"];
  const kib = before !== null && after !== null ? (after - before) / members : 0;
  const [p50, p99, p999] = [0.5, 0.99, 0.999].map((q) => quantileMs(buckets, count, q));
  console.log(`  set-up: ${members} members joined in ${setupSeconds.toFixed(1)} s`);
  console.log(`  events: ${sentPerS.toFixed(0)}/s raised, ${deliveredPerS.toFixed(0)}/s delivered (${offered.toFixed(0)}/s offered)`);
  console.log(`  delivery: p50 ${p50.toFixed(3)} ms, p99 ${p99.toFixed(3)} ms, p99.9 ${p999.toFixed(3)} ms over ${count} deliveries`);
  if (before !== null && after !== null)
    console.log(`  server memory: ${(before / 1024).toFixed(1)} MiB before, ${(after / 1024).toFixed(1)} MiB with the members: ${kib.toFixed(1)} KiB per connection`);
  console.log(`  problems: ${total.refused} refused, ${total.closed} closed; first: ${problem}`);
  console.log(`RESULT server=colyseus members=${members} room_size=${size} interval_ms=${opts["interval-ms"]} ` +
              `sent_per_s=${sentPerS.toFixed(0)} delivered_per_s=${deliveredPerS.toFixed(0)} offered_per_s=${offered.toFixed(0)} ` +
              `p50_ms=${p50.toFixed(3)} p99_ms=${p99.toFixed(3)} kib_per_conn=${kib.toFixed(1)} setup_s=${setupSeconds.toFixed(1)} ` +
              `refused=${total.refused} closed=${total.closed}`);
  process.exit(total.refused === 0 && total.closed === 0 ? 0 : 1);
}

#!/usr/bin/env bash
# The room service's load benchmark against Colyseus. Builds the release preset, then
#   compare (the default): the same load, for each room size in ROOM_SIZES, against
#     `ludo-server rooms` and against the Colyseus relay (colyseus-relay.js), each pinned with
#     taskset to core SERVER_CORE, and prints the two summaries side by side;
#   ramp: `ludo-server rooms` (and the Colyseus relay, unless RAMP_COLYSEUS=0) on that one core
#     with RAMP_MEMBERS members in turn, saying for each whether p99 stays under P99_BOUND_MS.
# The drivers (bench_rooms_load, colyseus-load.js) run on the cores after the server's. Each run
# starts its server afresh. The members' tokens are signed with a key pair made for this run in a
# scratch folder, which the service is told to trust.
#
# Settings (environment): SERVER_CORE (1), MEMBERS (4000), ROOM_SIZES (2 4), INTERVAL_MS (100),
# WARMUP (3), DURATION (20), CLIENT_THREADS (6), NODE_WORKERS (8), RAMP_MEMBERS (2500 5000 10000),
# RAMP_ROOM_SIZE (4), P99_BOUND_MS (50), RAMP_COLYSEUS (1), ROOMS_SERVER (this build's ludo-server;
# another binary, an older or a changed build, to measure it instead). SKIP_BUILD=1 uses the build
# as it is.
set -euo pipefail

mode=${1:-compare}
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build/release
here=$root/bench/rooms_load
cores=$(nproc)
SERVER_CORE=${SERVER_CORE:-1}
MEMBERS=${MEMBERS:-4000}
ROOM_SIZES=${ROOM_SIZES:-2 4}
INTERVAL_MS=${INTERVAL_MS:-100}
WARMUP=${WARMUP:-3}
DURATION=${DURATION:-20}
CLIENT_THREADS=${CLIENT_THREADS:-6}
NODE_WORKERS=${NODE_WORKERS:-8}
RAMP_MEMBERS=${RAMP_MEMBERS:-2500 5000 10000}
RAMP_ROOM_SIZE=${RAMP_ROOM_SIZE:-4}
P99_BOUND_MS=${P99_BOUND_MS:-50}
RAMP_COLYSEUS=${RAMP_COLYSEUS:-1}
ROOMS_SERVER=${ROOMS_SERVER:-$build/server/ludo-server}

case $mode in
  compare | ramp) ;;
  *)
    echo "usage: $0 [compare|ramp]" >&2
    exit 2
    ;;
esac
if ((cores < SERVER_CORE + 2)); then
  echo "run.sh: needs at least $((SERVER_CORE + 2)) cores (one for the server, others for the drivers)" >&2
  exit 1
fi
# Both ends of every connection are on this machine.
ulimit -n "$(ulimit -Hn)"

if [[ -z ${SKIP_BUILD:-} ]]; then
  (cd "$root" && cmake --preset release >/dev/null && cmake --build --preset release --target ludo-server bench_rooms_load -j 4 >/dev/null)
fi
"$root/scripts/install-node-peers"

work=$(mktemp -d /tmp/rooms-load.XXXXXX)
server_pid=
stop_server() {
  if [[ -n $server_pid ]]; then
    kill "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=
  fi
}
trap 'stop_server; rm -rf "$work"' EXIT

"$build/bench/rooms_load/bench_rooms_load" --key-dir "$work/keys" --make-key
client_cores="$((SERVER_CORE + 1))-$((cores - 1))"

# Waits for the port in the log $1 (the digits after the pattern $2).
port_from() {
  for _ in $(seq 100); do
    if grep -q "$2" "$1"; then
      grep -o "$2[0-9]*" "$1" | head -1 | sed "s/.*[^0-9]//"
      return
    fi
    sleep 0.1
  done
  echo "run.sh: the server did not start:" >&2
  cat "$1" >&2
  exit 1
}

# The service's own bounds stay on; only what this load needs is lifted: the event rate when the
# interval is under the default's 50 ms, and the count of rooms.
start_rooms() {
  local rate=$(((2000 + INTERVAL_MS - 1) / INTERVAL_MS))
  ((rate < 20)) && rate=20
  taskset -c "$SERVER_CORE" "$ROOMS_SERVER" rooms --rooms-port 0 --rooms-threads 1 \
    --data-dir "$work/data" --trusted-key-file "$work/keys/identity.pub" --max-rooms 1000000 \
    --max-clients 1000000 --events-per-second "$rate" --event-burst "$((2 * rate))" >"$work/rooms.log" 2>&1 &
  server_pid=$!
  port=$(port_from "$work/rooms.log" 'listening on [0-9.]*:')
}

start_colyseus() {
  NODE_ENV=production taskset -c "$SERVER_CORE" node "$here/colyseus-relay.js" --port 0 >"$work/colyseus.log" 2>&1 &
  server_pid=$!
  port=$(port_from "$work/colyseus.log" '"port":')
}

# load NAME SERVER MEMBERS ROOM_SIZE: one run against a fresh server; its report in $work/NAME.out.
load() {
  echo
  "start_$2"
  if [[ $2 == rooms ]]; then
    taskset -c "$client_cores" "$build/bench/rooms_load/bench_rooms_load" --key-dir "$work/keys" --port "$port" \
      --server-pid "$server_pid" --members "$3" --room-size "$4" --interval-ms "$INTERVAL_MS" \
      --threads "$CLIENT_THREADS" --warmup "$WARMUP" --duration "$DURATION" | tee "$work/$1.out" || true
  else
    taskset -c "$client_cores" node "$here/colyseus-load.js" --port "$port" --server-pid "$server_pid" \
      --members "$3" --room-size "$4" --interval-ms "$INTERVAL_MS" --workers "$NODE_WORKERS" \
      --warmup "$WARMUP" --duration "$DURATION" | tee "$work/$1.out" || true
  fi
  stop_server
}

field() { grep '^RESULT' "$work/$1.out" | tr ' ' '\n' | sed -n "s/^$2=//p"; }

# table TITLE NAME...: the summaries of the named runs side by side.
table() {
  local title=$1
  shift
  echo
  echo "$title"
  printf '  %-16s' ""
  printf ' %14s' "$@"
  echo
  for key in members room_size offered_per_s delivered_per_s p50_ms p99_ms kib_per_conn refused closed; do
    printf '  %-16s' "$key"
    for name in "$@"; do printf ' %14s' "$(field "$name" "$key")"; done
    echo
  done
}

ratio() {
  local a b
  a=$(field "$1" delivered_per_s)
  b=$(field "$2" delivered_per_s)
  if [[ -n $a && -n $b && $b != 0 ]]; then
    echo "  delivered ratio rooms/colyseus: $(awk -v a="$a" -v b="$b" 'BEGIN { printf "%.2f", a / b }')"
  fi
}

if [[ $mode == compare ]]; then
  for size in $ROOM_SIZES; do
    load "rooms-$size" rooms "$MEMBERS" "$size"
    load "colyseus-$size" colyseus "$MEMBERS" "$size"
  done
  for size in $ROOM_SIZES; do
    table "Rooms of $size, $MEMBERS members, an event each every $INTERVAL_MS ms, server on core $SERVER_CORE:" \
      "rooms-$size" "colyseus-$size"
    ratio "rooms-$size" "colyseus-$size"
  done
else
  names=()
  for members in $RAMP_MEMBERS; do
    load "rooms-$members" rooms "$members" "$RAMP_ROOM_SIZE"
    names+=("rooms-$members")
    if [[ $RAMP_COLYSEUS != 0 ]]; then
      load "colyseus-$members" colyseus "$members" "$RAMP_ROOM_SIZE"
      names+=("colyseus-$members")
    fi
  done
  table "Ramp on core $SERVER_CORE, rooms of $RAMP_ROOM_SIZE, an event each every $INTERVAL_MS ms:" "${names[@]}"
  printf '  %-16s' "p99<${P99_BOUND_MS}ms"
  for name in "${names[@]}"; do
    p99=$(field "$name" p99_ms)
    closed=$(field "$name" closed)
    if [[ -n $p99 && $closed == 0 ]] && awk -v p="$p99" -v b="$P99_BOUND_MS" 'BEGIN { exit !(p < b) }'; then
      printf ' %14s' yes
    else
      printf ' %14s' no
    fi
  done
  echo
fi

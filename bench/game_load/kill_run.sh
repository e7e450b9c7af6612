#!/usr/bin/env bash
# Staked bot games (tools/ludo-bots) against `ludo-server game`, the server SIGKILLed at random
# moments and started again on the same storage each time. After each kill the audit counts the
# stakes the killed run left open; after the last kill one more start (which refunds them) and a
# clean stop, then the audit of the whole run: stakes taken, played, refunded, prizes paid, and
# whether the books are right. Exits non-zero when the final audit finds anything.
#
# Settings (environment): KILLS (20), GAMES (12 games at once), SEATS (mixed), STAKE (100),
# SPEED (100 game seconds a second), FPS (200 frames a second of every device), MIN_TENTHS (20) and
# MAX_TENTHS (300): each run lasts a random time between them, in tenths of a second (a round of
# twelve mixed games takes about 25 s); PORT (5300), SEED (1). SKIP_BUILD=1 uses the build as
# it is.
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build/release
KILLS=${KILLS:-20}
GAMES=${GAMES:-12}
SEATS=${SEATS:-mixed}
STAKE=${STAKE:-100}
SPEED=${SPEED:-100}
FPS=${FPS:-200}
MIN_TENTHS=${MIN_TENTHS:-20}
MAX_TENTHS=${MAX_TENTHS:-300}
PORT=${PORT:-5300}
SEED=${SEED:-1}

if [[ -z ${SKIP_BUILD:-} ]]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target ludo-server ludo-bots -j 4 >/dev/null
fi
server=$build/server/ludo-server
bots=$build/tools/ludo-bots/ludo-bots

work=$(mktemp -d /tmp/kill-run.XXXXXX)
data=$work/data
server_pid=
bots_pid=
end_bots() {
  if [[ -n $bots_pid ]]; then
    kill -KILL "$bots_pid" 2>/dev/null || true
    wait "$bots_pid" 2>/dev/null || true
    rm -rf "/tmp/ludo-bots-$bots_pid"
    bots_pid=
  fi
}
end_server() {
  if [[ -n $server_pid ]]; then
    kill "-$1" "$server_pid" 2>/dev/null || true
    wait "$server_pid" 2>/dev/null || true
    server_pid=
  fi
}
trap 'end_bots; end_server KILL' EXIT

starts=0
start_server() {
  # Every bot comes from 127.0.0.1: lift the per-address limits meant for real clients.
  LUDO_MAX_CONNECTIONS_PER_ADDRESS=1000000 LUDO_HANDSHAKES_PER_SECOND_PER_ADDRESS=1000000 \
    LUDO_HANDSHAKE_BURST_PER_ADDRESS=1000000 LUDO_MAX_SOCKETS_PER_ADDRESS=1000000 \
    "$server" game --port "$PORT" --data-dir "$data" >>"$work/server.log" 2>&1 &
  server_pid=$!
  starts=$((starts + 1))
  for _ in $(seq 200); do
    if (($(grep -c "game: listening on" "$work/server.log") >= starts)); then return 0; fi
    sleep 0.05
  done
  echo "kill_run: the server did not start; see $work/server.log" >&2
  exit 1
}

# "N" of "N stakes" and the like in the audit's summary line.
figure() { sed -n "s/.* \([0-9][0-9]*\) $1.*/\1/p" <<<"$2" | head -1; }

RANDOM=$SEED
mkdir -p "$data"
left_open=0
for kill in $(seq "$KILLS"); do
  start_server
  "$bots" --server "127.0.0.1:$PORT" --games "$GAMES" --seats "$SEATS" --stake "$STAKE" --rounds 1000 \
    --speed "$SPEED" --fps "$FPS" --seconds 600 --seed "$((SEED * 1000 + kill))" >"$work/bots-$kill.log" 2>&1 &
  bots_pid=$!
  tenths=$((MIN_TENTHS + RANDOM % (MAX_TENTHS - MIN_TENTHS + 1)))
  sleep "$((tenths / 10)).$((tenths % 10))"
  end_server KILL
  end_bots
  audit=$("$server" game --audit --data-dir "$data" | tail -1 || true)
  open=$(figure "open" "$audit")
  left_open=$((left_open + ${open:-0}))
  printf 'kill %2d after %4s s: %s\n' "$kill" "$((tenths / 10)).$((tenths % 10))" "${audit#audit: }"
done

start_server
end_server TERM
set +e
final=$("$server" game --audit --data-dir "$data")
verdict=$?
set -e
summary=$(tail -1 <<<"$final")
echo
echo "$final" | head -20
echo
echo "kills: $KILLS; stakes the kills left open: $left_open (refunded at the next start)"
echo "stakes taken: $(figure "stakes" "$summary"); played: $(figure "played" "$summary");" \
  "refunded: $(figure "refunded" "$summary"); still open: $(figure "open" "$summary");" \
  "prizes paid: $(figure "prizes" "$summary")"
echo "audit exit code: $verdict; storage and logs in $work"
exit "$verdict"

#!/usr/bin/env bash
# What a user meets running the app against real servers, each case on its own servers on free
# loopback ports: against_servers.sh CASE LUDO LUDO_SERVER FOLDER
#   game       `ludo --headless` signs in, plays the computer to the end and is back in the menu;
#              a second device with the same seed plays the very same game
#   refused    a guest whose stored secret the server does not know is refused, with the reason
#   unreachable a game server that has gone is named, with how to start one
#   port-taken scripts/run stops at once when the game port is held by another program
set -euo pipefail
case_name=$1 ludo=$2 server=$3 folder=$4
rm -rf -- "$folder"
mkdir -p "$folder"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts `ludo-server all` (or the one service given) on ports the OS picks; sets game_port.
start_server() {
  : >"$folder/server.log"  # there before the server opens it, for the reads below
  "$server" "${1:-all}" --port 0 $([ "${1:-all}" = all ] && echo --auth-port 0 --rooms-port 0) --data-dir "$folder/server" \
    >>"$folder/server.log" 2>&1 &
  server_pid=$!
  trap 'kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true' EXIT
  for _ in $(seq 1 100); do
    game_port=$(sed -n 's/.*ludo-server game: listening on [^ ]*:\([0-9]*\)$/\1/p' "$folder/server.log")
    [ -n "$game_port" ] && return
    kill -0 "$server_pid" 2>/dev/null || fail "ludo-server stopped: $(cat "$folder/server.log")"
    sleep 0.1
  done
  fail "ludo-server did not start listening"
}

# Runs the headless app on device folder $1 with seed $2; its output goes to $1.out.
play() {
  "$ludo" --headless --game-port "$game_port" --data "$1" --seed "$2" --network-timeout 20 >"$1.out" 2>&1
}

expect_line() {
  grep -E -q "$2" "$1" || fail "no line matching '$2' in $1:"$'\n'"$(cat "$1")"
}

case $case_name in
  game)
    start_server
    play "$folder/first" 3 || fail "the headless run failed:"$'\n'"$(cat "$folder/first.out")"
    expect_line "$folder/first.out" '^signed in as Guest[0-9]+ \(a new guest account\), balance [0-9]+ coins$'
    expect_line "$folder/first.out" '^game started: 2 seats, quick variant: .* \(you\) against .* \(the computer\)$'
    expect_line "$folder/first.out" '^turns played: [1-9][0-9]*, winner .* \((you|the computer)\), final board [0-9a-f]{16}$'
    expect_line "$folder/first.out" '^back in the menu after [0-9.]+ s of game time, balance [0-9]+ coins$'
    play "$folder/second" 3 || fail "the second headless run failed:"$'\n'"$(cat "$folder/second.out")"
    game_lines() { grep -E '^(game started|turns played):' "$1"; }
    [ "$(game_lines "$folder/first.out")" = "$(game_lines "$folder/second.out")" ] ||
      fail "the same seed played another game:"$'\n'"$(cat "$folder/first.out" "$folder/second.out")"
    ;;
  refused)
    start_server
    play "$folder/device" 4 || fail "the headless run failed:"$'\n'"$(cat "$folder/device.out")"
    # The device keeps its guest's secret among its preferences; a wrong one is refused.
    sed -i 's/"\(SECRET:[^"]*\)":"[^"]*"/"\1":"0000"/' "$folder/device/prefs.json"
    if play "$folder/device" 4; then fail "a wrong secret was let in:"$'\n'"$(cat "$folder/device.out")"; fi
    expect_line "$folder/device.out" 'refused the sign-in of the guest Guest[0-9]+'
    ;;
  unreachable)
    start_server game
    kill "$server_pid"
    wait "$server_pid" || true
    if "$ludo" --headless --game-port "$game_port" --data "$folder/device" --network-timeout 1 >"$folder/device.out" 2>&1; then
      fail "the run went on without a server:"$'\n'"$(cat "$folder/device.out")"
    fi
    expect_line "$folder/device.out" "game server at 127.0.0.1:$game_port: no answer within 1 s; start it with \`ludo-server all\`"
    ;;
  port-taken)
    start_server game
    if env -u DISPLAY -u WAYLAND_DISPLAY LUDO_GAME_PORT="$game_port" "$source_dir/scripts/run" >"$folder/run.out" 2>&1; then
      fail "scripts/run went on with its port taken:"$'\n'"$(cat "$folder/run.out")"
    fi
    expect_line "$folder/run.out" "port $game_port \(game server\) is taken by another process"
    expect_line "$folder/run.out" 'LUDO_GAME_PORT='
    ;;
  *)
    fail "unknown case $case_name"
    ;;
esac
echo "PASS: $case_name"

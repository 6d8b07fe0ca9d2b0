#!/usr/bin/env bash
# Runs a command on a throwaway X server (Xvfb) with the xcb platform, as a user's display:
#   xserver.sh WIDTHxHEIGHT command [arguments]
# The server takes the first free display number, accepts only this run's cookie, listens on
# no TCP port, and is stopped when the command ends (also on failure or interruption; killed
# outright, it still ends with its last client).
set -euo pipefail
size=$1; shift
command -v Xvfb >/dev/null || { echo "Xvfb is missing: run scripts/install-deps.sh" >&2; exit 1; }
command -v xauth >/dev/null || { echo "xauth is missing: run scripts/install-deps.sh" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/tavre-x.XXXXXX")
server=""
stop() {
  if [ -n "$server" ] && kill -0 "$server" 2>/dev/null; then
    kill "$server" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$server" 2>/dev/null || break; sleep 0.1; done
    kill -9 "$server" 2>/dev/null || true
  fi
  rm -rf "$work"
}
child=""
trap stop EXIT
# an interruption ends the command first, then the server
trap '[ -z "$child" ] || kill "$child" 2>/dev/null; exit 130' INT TERM

cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
# the server takes every cookie of its file, whatever display the entry names
: >"$work/server-auth"; : >"$work/Xauthority"
xauth -q -f "$work/server-auth" add :0 MIT-MAGIC-COOKIE-1 "$cookie"
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp -auth "$work/server-auth" -terminate \
  3>"$work/display" >"$work/xvfb.log" 2>&1 &
server=$!
read -r -t 30 number <"$work/display" || { echo "Xvfb did not start:" >&2; cat "$work/xvfb.log" >&2; exit 1; }
export XAUTHORITY="$work/Xauthority"
xauth -q -f "$XAUTHORITY" add ":$number" MIT-MAGIC-COOKIE-1 "$cookie"
export DISPLAY=":$number" QT_QPA_PLATFORM=xcb
"$@" &
child=$!
wait "$child"

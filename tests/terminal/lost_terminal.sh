#!/usr/bin/env bash
# A terminal that goes away without a hang-up reaching tqscreen (its window closed while it
# runs in a session of its own) ends tqscreen and its program, as closed input does: nothing
# is left spinning on a terminal that only answers end of input.
source "$(dirname "$0")/tmux_driver.sh"

start_pane 80 25 setsid -w "$bin_dir/tqscreen"
wait_for "$TITLE_TEXT"
# child_named PARENT NAME: the process id of the parent's child of that name (read from /proc).
child_named() {
  local stat pid name state parent
  for stat in /proc/[0-9]*/stat; do
    read -r pid name state parent _ < "$stat" 2>/dev/null || continue
    [ "$parent" = "$1" ] && [ "$name" = "($2)" ] && echo "$pid" && return 0
  done
  return 1
}

# setsid runs tqscreen in its place, or in a child when it must fork for a session of its own.
screen_pid=$(cat "$work/pid")
[ "$(cat "/proc/$screen_pid/comm")" = tqscreen ] || screen_pid=$(child_named "$screen_pid" tqscreen) ||
  fail "no tqscreen under setsid"
program_pid=$(child_named "$screen_pid" tqlearn) || fail "no tqlearn under tqscreen"
t kill-server
gone() { ! kill -0 "$screen_pid" 2>/dev/null && ! kill -0 "$program_pid" 2>/dev/null; }
for ((i = 0; i < 100; ++i)); do
  gone && exit 0
  sleep 0.1
done
kill -9 "$screen_pid" "$program_pid" 2>/dev/null || true
echo "FAIL: tqscreen or its program still ran 10 s after the terminal went" >&2
exit 1

# Runs a program in a private tmux server and reads its screen: sourced by the terminal
# tests. Every wait is bounded; the server and the work folder go when the test ends.
# Arguments of the test: the folder of the built programs, the course folder to copy.
set -euo pipefail

bin_dir=$1
course_source=$2
# What the title screen shows.
TITLE_TEXT="Press any key or click to begin"
# The date the programs in a pane take as today (TQ_DATE).
PANE_DATE=2026-12-21

work=$(mktemp -d)
# Each start_pane gets a server of its own (one just killed may still hold its socket), on
# a socket in the work folder.
servers=0
socket="$work/tmux-0.sock"
course="$work/course"
cp -r "$course_source" "$course"
cat > "$work/tmux.conf" <<CONF
set -g default-terminal tmux-256color
set -g status off
# A bell in the pane leaves a file behind.
set-hook -g alert-bell "run-shell 'touch $work/bell'"
CONF

t() { tmux -S "$socket" -f "$work/tmux.conf" "$@"; }
cleanup() {
  for ((n = 0; n <= servers; ++n)); do
    tmux -S "$work/tmux-$n.sock" kill-server 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

# start_pane COLUMNS ROWS COMMAND...: runs the command in the course folder (its process id
# in $work/pid); when it ends the pane writes its exit status, its terminal modes and a
# marker, then idles.
start_pane() {
  local columns=$1 rows=$2
  shift 2
  local command
  printf -v command '%q ' "$@"
  servers=$((servers + 1))
  socket="$work/tmux-$servers.sock"
  rm -f "$work/ended" "$work/status" "$work/stty" "$work/pid"
  LANG=C.UTF-8 LC_ALL=C.UTF-8 t -u new-session -d -x "$columns" -y "$rows" -c "$course" \
    "export TQ_SEED=7 TQ_DATE=$PANE_DATE; sh -c 'echo \$\$ > $work/pid; exec \"\$@\"' sh $command; \
     echo \$? > '$work/status'; stty -a > '$work/stty'; echo ended > '$work/ended'; exec sleep 120"
}

screen_text() { t capture-pane -p; }

fail() {
  echo "FAIL: $*" >&2
  echo "---- screen ----" >&2
  screen_text >&2 || true
  exit 1
}

# wait_for TEXT [SECONDS]: until the screen shows TEXT (at most 10 seconds by default).
wait_for() {
  local text=$1 tries=$(( ${2:-10} * 10 ))
  for ((i = 0; i < tries; ++i)); do
    screen_text | grep -qF -- "$text" && return 0
    sleep 0.1
  done
  fail "the screen never showed \"$text\""
}

# eventually WHAT COMMAND...: until the command succeeds (at most 10 seconds); WHAT says
# what failed otherwise. The terminal may show a screen in parts, so checks of it wait.
eventually() {
  local what=$1
  shift
  for ((i = 0; i < 100; ++i)); do
    "$@" && return 0
    sleep 0.1
  done
  fail "$what"
}

# shows_colours TEXT: the screen with its colours (capture-pane -e) holds TEXT, in which
# backslash escapes such as \e stand for their bytes.
shows_colours() { t capture-pane -p -e | grep -qF -- "$(printf '%b' "$1")"; }

# wait_gone TEXT [SECONDS]: until the screen no longer shows TEXT.
wait_gone() {
  local text=$1 tries=$(( ${2:-10} * 10 ))
  for ((i = 0; i < tries; ++i)); do
    screen_text | grep -qF -- "$text" || return 0
    sleep 0.1
  done
  fail "the screen still shows \"$text\""
}

# wait_ended [SECONDS]: until the program has ended; its exit status is then in $status.
wait_ended() {
  local tries=$(( ${1:-10} * 10 ))
  for ((i = 0; i < tries; ++i)); do
    if [ -f "$work/ended" ]; then
      status=$(cat "$work/status")
      return 0
    fi
    sleep 0.1
  done
  fail "the program did not end"
}

# expect_terminal_usable: after the end, the terminal echoes, reads lines and shows its
# cursor again.
expect_terminal_usable() {
  grep -qE '(^| )icanon( |$)' "$work/stty" || fail "the terminal was left without line input"
  grep -qE '(^| )echo( |$)' "$work/stty" || fail "the terminal was left without echo"
  [ "$(t display -p '#{cursor_flag}')" = 1 ] || fail "the cursor was left hidden"
  [ "$(t display -p '#{mouse_any_flag}#{mouse_standard_flag}#{mouse_button_flag}')" = 000 ] ||
    fail "mouse reporting was left on"
}

# The process id of the program running in the pane.
program_pid() { cat "$work/pid"; }

# mouse_report BUTTON ROW COLUMN: the bytes of an xterm mouse report of the left button at
# a screen cell (1-based), in the normal X10 encoding that tmux-256color uses.
mouse_report() {
  local hex
  hex=$(printf '\\x%x\\x%x\\x%x' "$1" $((32 + $3)) $((32 + $2)))
  printf "\e[M$hex"
}
# type_bytes BYTES: writes the bytes to the program's terminal in one write, as a terminal
# sends what happens at once.
type_bytes() {
  t set-buffer -b raw -- "$1"
  t paste-buffer -b raw -d -r
}
press() { type_bytes "$(mouse_report 32 "$1" "$2")"; }
release() { type_bytes "$(mouse_report 35 "$1" "$2")"; }
# double_click ROW COLUMN: two clicks in one burst, as a terminal sends a quick double click.
double_click() {
  local click
  click="$(mouse_report 32 "$1" "$2")$(mouse_report 35 "$1" "$2")"
  type_bytes "$click$click"
}

# open_lesson_editor: tqman on its own in an 80 x 25 pane, into the editor of the first
# lesson of the first subject. Under load the parts of a key sequence may arrive further apart
# than the default Escape wait and read as a lone Escape: they get 100 ms.
open_lesson_editor() {
  start_pane 80 25 env TQ_ESCDELAY=100 "$bin_dir/tqman"
  wait_for "SYSTEM MANAGER"
  t send-keys l
  wait_for "SELECT SUBJECT"
  t send-keys Enter
  wait_for "Lessons of the subject:"
  t send-keys e
  wait_for "SELECT LESSON TO BE EDITED"
  t send-keys Enter
}

# leave_from_title_screen: Escape on the title screen ends the program, with status 0 and
# the terminal given back usable.
leave_from_title_screen() {
  wait_for "$TITLE_TEXT"
  t send-keys Escape
  wait_ended
  [ "$status" = 0 ] || fail "the program ended with status $status"
  expect_terminal_usable
}

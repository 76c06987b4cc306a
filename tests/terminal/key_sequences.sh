#!/usr/bin/env bash
# Cursor, editing and function keys arrive as the keys they are in whichever form the
# terminal sends them: the cursor keys as "ESC [ A" (outside application mode, as the Linux
# console and many serial and web terminals send them whatever the program asks) and as
# "ESC O A", Home and End of xterm, rxvt and the Linux console, F1 to F10 of each. Each
# sequence is written in one piece, as a terminal sends a key. Then the same on the login
# list: Down in the other form moves the bar.
source "$(dirname "$0")/tmux_driver.sh"
program="$(cd "$(dirname "$0")" && pwd)/programs/key_names.sh"

# sequence (after the Escape) and the key it is
cases=(
  "[A UPA" "[B DNA" "[C RIA" "[D LEA" "OA UPA" "OB DNA" "OC RIA" "OD LEA"
  "[H HOM" "OH HOM" "[1~ HOM" "[7~ HOM" "[F END" "OF END" "[4~ END" "[8~ END"
  "[2~ INS" "[3~ DEL" "[5~ PGU" "[6~ PGD" "[Z BAT" "OM RET"
  "OP FK1" "OQ FK2" "OR FK3" "OS FK4" "[11~ FK1" "[12~ FK2" "[13~ FK3" "[14~ FK4"
  "[[A FK1" "[[B FK2" "[[C FK3" "[[D FK4" "[[E FK5"
  "[15~ FK5" "[17~ FK6" "[18~ FK7" "[19~ FK8" "[20~ FK9" "[21~ FK0"
)

keys_read() { cat "$course/keys" 2>/dev/null; }

for term in tmux-256color linux; do
  start_pane 80 25 env TERM="$term" TQ_ESCDELAY=100 "$bin_dir/tqscreen" --program "$program"
  wait_for "Name:"
  expected=""
  for c in "${cases[@]}"; do
    sequence=${c% *}
    key=${c#* }
    type_bytes $'\e'"$sequence"
    expected+="$key"$'\n'
    eventually "TERM=$term: ESC $sequence did not read as $key (read: $(keys_read | tr '\n' ' '))" \
      test "$(keys_read)"$'\n' = "$expected"
  done
  # Nothing was typed into the field: no sequence fell apart into characters.
  screen_text | grep -qE '^ *Name: *$' || fail "TERM=$term: characters were typed into the field"
  type_bytes $'\e'
  wait_ended
  [ "$status" = 0 ] || fail "TERM=$term: the program ended with status $status"
done

# The login list: Down as "ESC [ B" moves the bar to the next name, and does not leave.
start_pane 80 25 env TQ_ESCDELAY=100 "$bin_dir/tqscreen"
wait_for "$TITLE_TEXT"
t send-keys Space
wait_for "SUPERVISOR"
first=$(t capture-pane -p -e | grep -F "SUPERVISOR")
type_bytes $'\e[B'
eventually "Down (ESC [ B) did not move the bar off SUPERVISOR" \
  test "$(t capture-pane -p -e | grep -F "SUPERVISOR")" != "$first"
type_bytes $'\e[A'
eventually "Up (ESC [ A) did not bring the bar back to SUPERVISOR" \
  test "$(t capture-pane -p -e | grep -F "SUPERVISOR")" = "$first"
wait_for "SUPERVISOR"
t send-keys Escape
leave_from_title_screen

#!/usr/bin/env bash
# The title screen in an 80 x 25 terminal: its text, a key leading on to the login, Escape
# back to the title and Escape ending the program with the terminal usable again.
source "$(dirname "$0")/tmux_driver.sh"

start_pane 80 25 "$bin_dir/tqscreen"
wait_for "$TITLE_TEXT"
wait_for "C L A S S R O O M   C O U R S E W A R E"
wait_for "Credits    About TQ"
[ "$(t display -p '#{cursor_flag}')" = 0 ] || fail "the cursor shows on the title screen"
# In the 256 colours of tmux-256color the EGA colours are the nearest fixed ones: yellow
# (255,255,85) is 227, blue (0,0,170) is 19.
eventually "the title's yellow text is not in the nearest 256-colour yellow" \
  shows_colours '\e[38;5;227mPress any key or click to begin'
eventually "the title's blue is not the nearest 256-colour blue" shows_colours '\e[48;5;19m'
t send-keys Space
wait_for SUPERVISOR
wait_for "Byron, Ada"
t send-keys Escape
wait_gone SUPERVISOR
wait_for "$TITLE_TEXT"
t send-keys Escape
wait_ended
[ "$status" = 0 ] || fail "tqscreen ended with status $status"
expect_terminal_usable
# The same title on other terminals: one of direct colour gets the EGA colours themselves;
# one that lets its colours be set gets the exact EGA palette as colours 16 to 31 (yellow
# 14 is 30, blue 1 is 17); one of 8 colours shows yellow as bold brown (ANSI 3) and blue as
# ANSI 4; one without colours shows the grey buttons in reverse video. (xterm-direct comes
# with ncurses-term.)
while IFS='|' read -r type first second; do
  t kill-server
  start_pane 80 25 env TERM="$type" "$bin_dir/tqscreen"
  wait_for "$TITLE_TEXT"
  eventually "$type: the title lacks $first" shows_colours "$first"
  eventually "$type: the title lacks $second" shows_colours "$second"
  t send-keys Escape
  wait_ended
  expect_terminal_usable
done <<'TERMINALS'
xterm-direct|\e[38;2;255;255;85mPress any key or click to begin|\e[48;2;0;0;170m
xterm-256color|\e[38;5;30mPress any key or click to begin|\e[48;5;17m
xterm|\e[1m\e[33mPress any key or click to begin|\e[44m
vt100|\e[7m Credits |\e[7mAbout TQ
TERMINALS

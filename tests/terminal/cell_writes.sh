#!/usr/bin/env bash
# Cells a program writes itself through the device channel: they lie over the form, an
# exclusive-or underscore shows as a caret (an underscore over a blank, an underline over a
# character) and a second one takes it away, and the form's CLOSE takes them all away.
source "$(dirname "$0")/tmux_driver.sh"
program="$(cd "$(dirname "$0")" && pwd)/programs/cell_writes.sh"

start_pane 80 25 "$bin_dir/tqscreen" --program "$program"
wait_for " HI_"
# Yellow text on black (colour 14), the caret over a blank in light magenta (0 xor 13), in
# the xterm 256 colours.
eventually "the cells are not yellow on black" shows_colours "\e[38;5;227m\e[48;5;16mHI"
eventually "the caret is not a light magenta underscore" shows_colours "\e[38;5;207m_"
shows_colours "\e[4m" && fail "an underline before the caret is on a character"
t send-keys "!"
wait_for " HI!"
screen_text | grep -qF "HI!_" && fail "the caret was not taken away"
# The caret on the "H" underlines it.
eventually "the caret does not underline the H" shows_colours "\e[4m\e[38;5;227m\e[48;5;16mH"
t send-keys x
wait_gone "HI!"
screen_text | grep -qF "Name:" && fail "the form did not close"
t send-keys x
wait_ended
[ "$status" = 0 ] || fail "tqscreen ended with status $status"

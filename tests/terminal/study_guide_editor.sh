#!/usr/bin/env bash
# The study guide editor in a terminal: tqman on its own, the first World Geography lesson,
# F2 in the lesson editor; typed characters appear in the text window with the caret after
# them, an underscore in light magenta over the blank cell, an underline over a character.
source "$(dirname "$0")/tmux_driver.sh"

open_lesson_editor
wait_for "F2 Study guide"
t send-keys F2
wait_for "STUDY GUIDE EDITOR"
wait_for "CONTINENTS AND OCEANS"
t send-keys End
t send-keys -l " today"
wait_for "CONTINENTS AND OCEANS today_"
# Yellow on black text (colour 14), the caret light magenta (0 xor 13), xterm 256 colours.
eventually "the caret is not a light magenta underscore" \
  shows_colours "\e[38;5;227m\e[48;5;16mCONTINENTS AND OCEANS today\e[38;5;207m_"
t send-keys Home
wait_gone "today_"
eventually "the caret does not underline the first character" shows_colours "\e[4m\e[38;5;227m\e[48;5;16mC"
# Leaving without saving, then out of the lesson editor and tqman.
t send-keys Escape
wait_for "SAVE CHANGES"
t send-keys n
wait_gone "STUDY GUIDE EDITOR"
wait_for "F2 Study guide"
[ "$(grep -c today "$course/GEOtxt.1")" = 0 ] || fail "the text was saved after No"
t send-keys F10
wait_for "SAVE LESSON"
t send-keys n
wait_for "Lessons of the subject:"
t send-keys Escape
wait_for "SYSTEM MANAGER"
t send-keys Escape
wait_ended
[ "$status" = 0 ] || fail "tqman ended with status $status"
expect_terminal_usable

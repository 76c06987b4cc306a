#!/usr/bin/env bash
# A printout in a terminal: a student of the demo course prints her grade report; the bottom
# line says where the PDF went, over the score screen, and gives the screen back when its
# time is up.
source "$(dirname "$0")/tmux_driver.sh"

start_pane 80 25 env TQ_ESCDELAY=100 "$bin_dir/tqlearn"
wait_for "$TITLE_TEXT"
t send-keys Space
wait_for "Choose from the list"
t send-keys Down Down Down Down Enter
wait_for "MAIN MENU"
t send-keys s
wait_for "Select a subject"
t send-keys Enter
wait_for "MY SCORES"
t send-keys p
wait_for "Printed to printouts/${PANE_DATE//-/}-"
screen_text | grep -q "Subject: World Geography" || fail "the notice changed the screen under it"
pdf=$(screen_text | grep -o 'printouts/[0-9-]*\.pdf')
[ -f "$course/$pdf" ] || fail "the notice names $pdf, which is not there"
wait_gone "Printed to" 15
wait_for "Subject: World Geography"
t send-keys b
wait_for "MAIN MENU"

#!/usr/bin/env bash
# A stand-in program for the terminal tests: opens the PNG picture HALVES.PIC at row 3,
# column 5 (the display mode is the first argument, 16 by default), rings the bell, writes
# a note to standard error (and then the file "noted"), and ends when input ends with
# Escape.
frame() { printf '\x13\xff\x01%s\x01' "$1"; }
frame "MODE,${1:-16}"
frame "OPEN,HALVES.PIC,3,5"
frame "BEEP"
sleep 0.3
echo "stand-in program: a note on standard error" >&2
touch noted
frame "EXIT,ESC=A"
frame "SCREEN,INPUT"
IFS= read -r -d $'\r' reply
[ "$reply" = ESC ]

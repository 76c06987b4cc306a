#!/usr/bin/env bash
# A stand-in program for the terminal tests: opens EDIT.AID at row 5, column 10 and writes
# "HI" over it through the device channel (screen row 7, columns 12-13) with a caret drawn
# exclusive-or after it. The first raw key takes the caret away, is written in its place
# and the caret goes onto the "H"; the second closes the form, the third ends the program.
export LC_ALL=C
frame() { printf '\x13\xff\x01%s\x01' "$1"; }
reply() { IFS= read -r -d $'\r' "$1"; }
device() {
  printf '%s\n' "$1" >&"$TQ_DEVICE_FD"
  IFS= read -r answer <&"$TQ_DEVICE_FD"
}
raw_key() {
  device "KEYWAIT 1"
  IFS= read -r -n 1 -d '' "$1"
  device "KEYWAIT 0"
}
frame "MODE,16"
frame "OPEN,EDIT.AID,5,10"
frame "SCREEN,XVAR,NAME" # its reply: the form is open before the cells are written
reply count
device "CELL 7 12 72 14"
device "CELL 7 13 73 14"
device "CELL 7 14 0 14"
device "CELL 7 14 95 141"
raw_key key
device "CELL 7 14 95 141"
device "CELL 7 14 $(printf '%d' "'$key") 14"
device "CELL 7 12 95 141"
raw_key key
frame "CLOSE"
raw_key key

#!/usr/bin/env bash
# A stand-in program for the terminal tests: opens the form EDIT.AID at row 5, column 10,
# runs input until Escape, and writes what the field then holds to the file "typed".
frame() { printf '\x13\xff\x01%s\x01' "$1"; }
reply() { IFS= read -r -d $'\r' "$1"; }
frame "MODE,16"
frame "OPEN,EDIT.AID,5,10"
frame "EXIT,ESC=A"
frame "SCREEN,INPUT"
reply ended
frame "SCREEN,RECOVER,NAME"
reply name
printf '%s\n' "$name" > typed

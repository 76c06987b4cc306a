#!/usr/bin/env bash
# A stand-in program for the terminal tests: every key the screen manager knows ends input,
# and the name of each is written as a line of the file "keys" in the course folder, until
# Escape.
frame() { printf '\x13\xff\x01%s\x01' "$1"; }
reply() { IFS= read -r -d $'\r' "$1"; }
frame "MODE,16"
frame "OPEN,EDIT.AID,5,10"
keys=""
for k in UPA DNA LEA RIA HOM END PGU PGD INS DEL TAB BAT RET ESC FK1 FK2 FK3 FK4 FK5 FK6 FK7 \
         FK8 FK9 FK0; do
  keys+=",$k=A"
done
frame "EXIT${keys}"
: > keys
while :; do
  frame "SCREEN,INPUT"
  reply key
  [ "$key" = ESC ] && break
  printf '%s\n' "$key" >> keys
done

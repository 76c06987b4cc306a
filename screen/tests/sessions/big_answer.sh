#!/bin/bash
# A program that asks for the pixels of the whole EGA screen (an answer larger than the
# socket's buffer) and reads it only after a while: it must get the whole line.
printf 'PIXELS 0 0 640 350\n' >&"$TQ_DEVICE_FD"
sleep 0.3
IFS= read -r answer <&"$TQ_DEVICE_FD"
printf '\023\377\001OPEN,NOSUCH.AID\001\023\377\001SCREEN,INPUT\001'
IFS= read -r -d $'\r' reply
[ "${#answer}" = "224000" ] && [ "$reply" = "ESC" ] && exit 3
exit 1

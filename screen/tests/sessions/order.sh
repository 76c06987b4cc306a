#!/bin/bash
# Commands written before a device request are carried out before it is answered: the
# pixels read back after a MERGE show the merged picture; then one reply ends the program.
for i in $(seq 1 50); do printf '\023\377\001DISPLAY,nothing=%s\001' "$i"; done
printf '\023\377\001MERGE,RED.IMG,1,1\001'
printf 'PIXELS 0 0 2 1\n' >&"$TQ_DEVICE_FD"
IFS= read -r answer <&"$TQ_DEVICE_FD"
printf '\023\377\001OPEN,NOSUCH.AID\001\023\377\001SCREEN,INPUT\001'
IFS= read -r -d $'\r' reply
[ "$answer" = "44" ] && [ "$reply" = "ESC" ] && exit 3
exit 1

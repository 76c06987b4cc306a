#!/bin/bash
# A program that asks the device channel for large answers without ever reading them, then
# waits for a reply on its console: tqscreen must neither block nor end.
i=0
while [ $i -lt 200 ]; do
  printf 'PIXELS 0 0 200 200\n' >&"$TQ_DEVICE_FD"
  i=$((i + 1))
done
printf '\023\377\001OPEN,NOSUCH.AID\001\023\377\001SCREEN,INPUT\001'
IFS= read -r -d $'\r' reply
[ "$reply" = "ESC" ] && exit 3
exit 1

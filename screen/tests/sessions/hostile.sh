#!/bin/bash
# A program that writes hostile console output: a command far longer than any real one, NUL
# bytes and 0xFF inside and outside frames, frames split over many writes, huge numbers.
# tqscreen must carry on and still answer; the program ends in the middle of a frame.
f() { printf '\023\377\001%s\001' "$1"; }
ask() { f "$1"; IFS= read -r -d $'\r' reply; }
head -c 200000 /dev/zero | tr '\0' 'A' | { printf '\023\377\001DISPLAY,x='; cat; printf '\001'; }
printf 'echo \000\377 text\023\377 \023'
printf '\023\377\001OPEN,NO\000SUCH.AID\001'
printf '\023\377\001DISPLAY,a\000b=\377\000\001'
for part in $'\023' $'\377' $'\001' 'SCR' 'EEN,XV' 'AR,nothing' $'\001'; do printf '%s' "$part"; sleep 0.05; done
IFS= read -r -d $'\r' xvar
f 'DISPLAY,vision,99999999999999999999=x'
f 'DISPLAY,vision,-2147483648=x'
f 'SAVE,-99999999,-99999999,99999999,99999999,BIG.TMP'
f 'SAVE,1,1,2147483647,2147483647,BIG2.TMP'
f 'RESTORE,BIG.TMP'
f 'SCROLL,UP,vision,2147483647'
f 'MERGE,RED.IMG,25,80'
f 'OPEN,RED.IMG,99999999999,1'
ask 'SCREEN,COORD,nothing,99999999999'; coord=$reply
ask 'SCREEN,RECOVER,nothing,-1'; recover=$reply
f 'SCREEN,INPUT'
IFS= read -r -d $'\r' key
printf '\023\377\001OPEN,HALF'
[ "$xvar" = "0" ] && [ "$coord" = "" ] && [ "$recover" = "" ] && [ "$key" = "ESC" ] && exit 3
echo "xvar=$xvar coord=$coord recover=$recover key=$key" >&2
exit 1

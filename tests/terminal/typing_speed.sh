#!/usr/bin/env bash
# Keys land in the same fields however fast they come: one item of a new lesson (title,
# summary, prompt, a question that fits its first line, A to D with their remarks, Tab after
# each field) typed into the lesson editor key by key with pauses, as one burst, and
# pasted plain and bracketed; the four lesson files saved are the same, byte for byte.
source "$(dirname "$0")/tmux_driver.sh"

fields=("Capitals" "Cities of Europe" "Choose the capital." "Which city is the capital of France?"
        "Paris" "Rome" "Not France" "Madrid" "That is Spain" "Berlin" "That is Germany")
item=""
for field in "${fields[@]}"; do item+="$field"$'\t'; done

# enter_item HOW: tqman on its own, a new lesson of the first subject, the item typed HOW,
# saved with F10 and Yes; the lesson file is kept as $work/HOW.
enter_item() {
  start_pane 80 25 env TQ_ESCDELAY=100 "$bin_dir/tqman"
  wait_for "SYSTEM MANAGER"
  t send-keys l
  wait_for "SELECT SUBJECT"
  t send-keys Enter
  wait_gone "SELECT SUBJECT"
  t send-keys a
  wait_for "ITEM 1  of 30"
  case $1 in
    slow) # key by key; around each Tab the pause of a teacher who looks up
      local i ch
      for ((i = 0; i < ${#item}; ++i)); do
        ch=${item:i:1}
        if [ "$ch" = $'\t' ]; then sleep 0.3; t send-keys Tab; sleep 0.4
        else t send-keys -l -- "$ch"; sleep 0.02; fi
      done ;;
    burst) t send-keys -l -- "$item" ;;
    paste) type_bytes "$item" ;;
    bracketed) type_bytes $'\e[200~'"$item"$'\e[201~' ;;
  esac
  wait_for "That is Germany"
  t send-keys F10
  wait_for "NOT FINISHED"
  t send-keys y
  wait_gone "LESSON EDITOR"
  t send-keys Escape
  wait_ended
  [ "$status" = 0 ] || fail "tqman ended with status $status ($1)"
  local saved
  saved=$(find "$course" -maxdepth 1 -iname 'GEOLES.3')
  [ -n "$saved" ] || fail "no lesson was saved ($1)"
  mv "$saved" "$work/$1"
}

for how in slow burst paste bracketed; do enter_item "$how"; done
expected=$'Capitals\r\nCities of Europe\r\n\r\n1\r\n1B\r\nChoose the capital.\r\n'
expected+=$'Which city is the capital of France?\r\nParis\r\nRome@Not France\r\n'
expected+=$'Madrid@That is Spain\r\nBerlin@That is Germany\r\n\r\n\r\n'
printf '%s' "$expected" > "$work/expected"
cmp "$work/expected" "$work/slow" || { cat -A "$work/slow" >&2; fail "typed slowly, the item was saved otherwise"; }
for how in burst paste bracketed; do
  cmp "$work/slow" "$work/$how" || { cat -A "$work/$how" >&2; fail "typed as a $how, the item was saved otherwise"; }
done

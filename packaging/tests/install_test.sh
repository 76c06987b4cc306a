#!/usr/bin/env bash
# cmake --install into a temporary prefix, then the installed programs run on the installed
# files alone: tqscreen --headless plays the title session on a copy of the installed demo
# course with the installed screen libraries, and a course made by the installed
# tqlearn --new-course, stripped of its help text, shows the installed help on F1.
#   install_test.sh BUILD_DIR TITLE_SCRIPT "PROGRAM..."
set -euo pipefail
build=$1 title_script=$2 programs=$3
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/usr
cmake --install "$build" --prefix "$prefix" >/dev/null

fail() { echo "install test: $*" >&2; exit 1; }
for p in $programs; do
  [ -x "$prefix/bin/$p" ] || fail "no program bin/$p"
  [ -s "$prefix/share/man/man1/$p.1.gz" ] || fail "no man page share/man/man1/$p.1.gz"
  man -l "$prefix/share/man/man1/$p.1.gz" 2>&1 >/dev/null | grep . && fail "man page of $p has faults"
done
for f in TQDE.LBR TQDC.LBR tqhelp.txt course/tqseries.dat course/tqhelp.txt; do
  [ -s "$prefix/share/tq/$f" ] || fail "no share/tq/$f"
done
[ -e "$prefix/lib/TQDE.LBR" ] && fail "screen libraries in lib/: the share folder would go unused"

export TQ_SEED=1 TQ_DATE=2026-12-21
cp -R "$prefix/share/tq/course" "$work/demo"
(cd "$work/demo" && "$prefix/bin/tqscreen" --headless --script "$title_script") ||
  fail "the installed tqscreen did not play the title session"

"$prefix/bin/tqlearn" --new-course "$work/mine" >/dev/null || fail "tqlearn --new-course failed"
cmp "$work/mine/tqhelp.txt" "$prefix/share/tq/tqhelp.txt" || fail "the new course's help text differs"
rm "$work/mine/tqhelp.txt"
(cd "$work/mine" && "$prefix/bin/tqscreen" --headless --script "$here/installed_help.tqs") ||
  fail "F1 in a course without tqhelp.txt did not show the installed help"
echo "install test passed"

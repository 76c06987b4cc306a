#!/usr/bin/env bash
# A course of one's own, end to end: tqlearn --new-course, the supervisor password from the
# command line, the supervisor adds a subject and a student in the manager (headless), a GIFT
# bank is imported into the subject, and the student practises the imported lesson.
#   new_course_session.sh BIN_DIR FIXTURES_DIR SESSIONS_DIR WORK_DIR
set -euo pipefail
bin=$1 fixtures=$2 sessions=$3 work=$4
rm -rf "$work"
mkdir -p "$work"
export TQ_SEED=1 TQ_DATE=2026-12-21
unset TQ_PRINTER TQ_DEVICE_FD
course=$work/course
fail() { echo "new course session: $*" >&2; exit 1; }
"$bin/tqlearn" --new-course "$course" >"$work/new_course.txt" || fail "--new-course failed"
cd "$course"
printf 'chalk\nchalk\n' | "$bin/tqlearn" --set-supervisor-password >/dev/null ||
  fail "the password could not be set"
"$bin/tqscreen" --headless --script "$sessions/new_course_supervisor.tqs" --dump "$work/supervisor" ||
  fail "the supervisor's session failed; screens in $work/supervisor"
"$bin/tqimport" --subject CAP "$fixtures/capitals.gift" >"$work/imported.txt" 2>"$work/refused.txt" ||
  fail "tqimport failed: $(cat "$work/refused.txt")"
[ "$(wc -l <"$work/refused.txt")" -eq 6 ] || fail "tqimport did not name the six refusals"
cmp -s CAPles.1 "$fixtures/capitals.gift.lesson" || fail "CAPles.1 is not the lesson expected"
"$bin/tqscreen" --headless --script "$sessions/new_course_student.tqs" --dump "$work/student" ||
  fail "the student's session failed; screens in $work/student"
echo "new course session passed"

#!/usr/bin/env python3
"""tqexport --report over a small response log in a copy of the demo course: the text table and
the CSV of two tests, the prefix in any case, a lesson whose file is gone but whose tests are
logged, and the arguments that name no lesson (a subject's name given for its prefix).

usage: class_report_test.py TQEXPORT DEMO_COURSE
"""
import csv
import io
import os
import shutil
import subprocess
import sys
import tempfile

tqexport, demo = sys.argv[1], sys.argv[2]
failures = []

# Two tests of GEO lesson 1: player 3 right on items 1 and 2, player 4 right on item 1 only,
# typing "atlantic" for item 2; a test of lesson 2, and a line that is not a response.
LOG = ("2031-03-04 09:05:07,3,GEO,1,1,right,choice,A\r\n"
       "2031-03-04 09:05:07,3,GEO,1,2,right,typed,Pacific\r\n"
       "2031-03-04 09:15:00,4,GEO,1,1,right,choice,A\r\n"
       "2031-03-04 09:15:00,4,GEO,1,2,wrong,typed,atlantic\r\n"
       "2031-03-04 09:20:00,4,GEO,2,1,wrong,choice,C\r\n"
       "not a response\r\n")


def run(course, *arguments):
    return subprocess.run([tqexport, "--report", *arguments, "--course", course],
                          capture_output=True, timeout=30)


def expect(condition, what):
    if not condition:
        failures.append(what)


with tempfile.TemporaryDirectory() as folder:
    course = os.path.join(folder, "course")
    shutil.copytree(demo, course)
    with open(os.path.join(course, "tqanswer.log"), "w", newline="") as log:
        log.write(LOG)

    text = run(course, "GEO", "1")
    expect(text.returncode == 0 and not text.stderr, f"the report failed: {text!r}")
    lines = text.stdout.decode("utf-8").splitlines()
    for line in ["CLASS REPORT: GEO lesson 1, Continents and Oceans", "2 tests by 2 students",
                 "  100      0", "   20      1  █", "   10      1  █",
                 "   1      2      2      1.00            0.00  ████████████████████",
                 "      How many continents are there on Earth?",
                 "      Chosen:  A (right) 2  B 0  C 0  D 0",
                 "   2      2      1      0.50            1.00  ██████████",
                 "      Most common wrong answers:", "           1  atlantic"]:
        expect(line in lines, f"the text report lacks {line!r}:\n" + "\n".join(lines))

    table = run(course, "geo", "1", "--format", "csv")
    expect(table.returncode == 0, f"the CSV report failed: {table!r}")
    rows = list(csv.reader(io.StringIO(table.stdout.decode("utf-8"), newline="")))
    items = [row for row in rows if row and row[0] == "item"]
    expect(rows[0][:4] == ["row", "score", "tests", "item"], f"CSV header {rows[:1]}")
    heading = run(course, "geo", "1").stdout.decode("utf-8").splitlines()[:1]
    expect(heading == ["CLASS REPORT: GEO lesson 1, Continents and Oceans"], f"with geo: {heading}")
    expect(len(items) == 2, f"CSV item rows {items}")
    if len(items) == 2:
        expect(items[0][3:10] == ["1", "How many continents are there on Earth?", "choice", "2",
                                  "2", "1.00", "0.00"], f"CSV item 1 {items[0]}")
        expect(items[1][5:10] == ["typed", "2", "1", "0.50", "1.00"] and
               items[1][14] == "atlantic (1)", f"CSV item 2 {items[1]}")

    # The lesson's file deleted: its tests are still reported, their questions no longer known.
    os.remove(os.path.join(course, "GEOles.2"))
    gone = run(course, "GEO", "2")
    expect(gone.returncode == 0 and b"1 test by 1 student" in gone.stdout and
           b"(no longer in the lesson)" in gone.stdout, f"a deleted lesson's report: {gone!r}")

    for arguments, said in [(["GEO", "2", "--format", "csv"], None),
                            (["World Geography", "1"], b"its prefix is GEO"),
                            (["GEO", "7"], b"no lesson GEOles.7")]:
        done = run(course, *arguments)
        if said is None:
            expect(done.returncode == 0, f"{arguments}: {done!r}")
            continue
        expect(done.returncode == 1 and said in done.stderr and not done.stdout,
               f"{arguments} names no lesson, yet: {done!r}")

for failure in failures:
    print(failure, file=sys.stderr)
sys.exit(1 if failures else 0)

#!/usr/bin/env python3
"""tqexport --scores on the demo course, read back with Python's csv module field by field, and
with --bom the same bytes after a byte-order mark;
then a small course with a quote in a subject name, a record of a lesson that is gone and a
duplicate record, so that no recorded score is left out; a school of 1,200 students; and output
that cannot be written.

usage: scores_csv_test.py TQEXPORT DEMO_COURSE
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
HEADER = ["player", "student", "subject", "prefix", "lesson", "lesson title", "first date",
          "first score", "high score date", "high score", "tries", "bonus"]


def run_export(course, *extra):
    done = subprocess.run([tqexport, "--scores", *extra, "--course", course], capture_output=True,
                          timeout=30)
    if done.returncode != 0 or done.stderr:
        failures.append(f"tqexport --scores: status {done.returncode}, {done.stderr!r}")
    return done.stdout


def export(course):
    raw = run_export(course)
    if raw and not raw.endswith(b"\r\n"):
        failures.append("the CSV does not end its lines with CR LF")
    # RFC 4180: CR LF between records; newline="" keeps csv's own handling of them.
    return list(csv.reader(io.StringIO(raw.decode("utf-8"), newline="")))


def compare(name, rows, expected):
    if not rows or rows[0] != HEADER:
        failures.append(f"{name}: header {rows[:1]}")
        return
    body = rows[1:]
    if len(body) != len(expected):
        failures.append(f"{name}: {len(body)} rows, not {len(expected)}")
    for number, (got, want) in enumerate(zip(body, expected), start=2):
        for column, g, w in zip(HEADER, got, want):
            if g != w:
                failures.append(f"{name} row {number}, {column}: {g!r}, not {w!r}")
        if len(got) != len(HEADER):
            failures.append(f"{name} row {number}: {len(got)} fields")


LESSONS = [("World Geography", "GEO", "1", "Continents and Oceans"),
           ("World Geography", "GEO", "2", "Capital Cities"),
           ("Science", "SCI", "1", "The Solar System"),
           ("Science", "SCI", "2", "The Water Cycle"),
           ("Mathematics", "MATH", "1", "Fractions"),
           ("Mathematics", "MATH", "2", "Shapes")]
SCORES = {  # (player, prefix, lesson): first date, first, high date, high, tries, bonus
    ("1", "GEO", "1"): ["2026-11-02", "80", "2026-11-16", "100", "3", "650"],
    ("1", "GEO", "2"): ["2026-11-23", "70", "2026-11-23", "70", "1", "300"],
    ("1", "SCI", "1"): ["2026-12-01", "60", "2026-12-01", "60", "1", "0"],
    ("2", "MATH", "1"): ["2026-11-05", "90", "2026-11-05", "90", "1", "500"],
    ("2", "MATH", "2"): ["2026-11-12", "50", "2026-12-03", "80", "2", "400"],
    ("3", "SCI", "2"): ["2026-12-07", "100", "2026-12-07", "100", "1", "1000"],
}
STUDENTS = [("1", "Maria Lopez"), ("2", "Tom Baker"), ("3", "Aisha Khan"), ("4", "Sam Lee")]
expected = []
for number, name in STUDENTS:
    for subject, prefix, lesson, title in LESSONS:
        score = SCORES.get((number, prefix, lesson), [""] * 6)
        expected.append([number, name, subject, prefix, lesson, title] + score)

with tempfile.TemporaryDirectory() as work:
    course = os.path.join(work, "demo")
    shutil.copytree(demo, course)
    compare("demo course", export(course), expected)
    # For a spreadsheet: the same bytes after a UTF-8 byte-order mark, which the plain
    # export never has.
    plain, marked = run_export(course), run_export(course, "--bom")
    if plain.startswith(b"\xef\xbb\xbf") or marked != b"\xef\xbb\xbf" + plain:
        failures.append(f"--bom: {marked[:8]!r} for {plain[:8]!r}")
    wrong = subprocess.run([tqexport, "--gift", "GEO", "1", "--bom", "--course", course],
                           capture_output=True, timeout=30)
    if wrong.returncode != 64 or wrong.stdout:
        failures.append(f"--bom with --gift: status {wrong.returncode}, {wrong.stdout[:20]!r}")

    small = os.path.join(work, "small")
    os.mkdir(small)

    def write(name, text):
        with open(os.path.join(small, name), "wb") as f:
            f.write(text.encode("cp437"))

    write("tqseries.dat", 'Maths "B",MB\r\n')
    write("MBles.1", "Adding, and more\r\nSums\r\n\r\n0\r\n")
    write("PLR.12", "Zoë Brown, ,12\r\nMB,1,1/5/2027,40,1/5/2027,40,1,0\r\n"
                    "OLD,3,12/1/2026,90,12/1/2026,90,1,200\r\nMB,1,2/1/2027,10,2/1/2027,10,1,0\r\n")
    write("PLR.3", "Ann Lee, ,3\r\n")
    # Files made by hand that the programs never open as a player's file: no rows.
    write("PLR.99999999999", "Made By Hand, ,1\r\n")
    write("PLR.03", "Ann Lee Again, ,3\r\n")
    write("PLR.0", "Nobody, ,0\r\n")
    compare("small course", export(small), [
        ["3", "Ann Lee", 'Maths "B"', "MB", "1", "Adding, and more", "", "", "", "", "", ""],
        ["12", "Zoë Brown", 'Maths "B"', "MB", "1", "Adding, and more",
         "2027-01-05", "40", "2027-01-05", "40", "1", "0"],
        ["12", "Zoë Brown", "", "OLD", "3", "", "2026-12-01", "90", "2026-12-01", "90", "1", "200"],
        ["12", "Zoë Brown", 'Maths "B"', "MB", "1", "Adding, and more", "2027-02-01", "10", "2027-02-01", "10",
         "1", "0"],
    ])

    # A school of many students, the player files made in no order: the rows come by player
    # number, each student's own, across the pieces in which they are written.
    school = os.path.join(work, "school")
    os.mkdir(school)
    with open(os.path.join(school, "tqseries.dat"), "wb") as f:
        f.write(b"Science,SCI\r\n")
    with open(os.path.join(school, "SCIles.4"), "wb") as f:
        f.write(b"Light\r\n\r\n\r\n0\r\n")
    numbers = [n * 7 % 1201 for n in range(1, 1201)]
    for n in numbers:
        with open(os.path.join(school, "PLR.%d" % n), "wb") as f:
            f.write(b"Student %d, ,%d\r\nSCI,4,3/%d/1999,%d,4/1/1999,99,2,0\r\n" % (n, n, n % 28 + 1, n % 100))
    compare("school", export(school), [
        [str(n), "Student %d" % n, "Science", "SCI", "4", "Light", "1999-03-%02d" % (n % 28 + 1), str(n % 100),
         "1999-04-01", "99", "2", "0"] for n in sorted(numbers)])

    # Output that cannot be written: a full disk, a pipe nobody reads. The tool says so and
    # fails, whatever it was writing.
    for what in (["--scores", "--course", course], ["--gift", "GEO", "1", "--course", course]):
        for sink in ("full disk", "closed pipe", "full disk, --output"):
            extra = ["--output", "/dev/full"] if sink.endswith("--output") else []
            if sink == "closed pipe":
                read_end, write_end = os.pipe()
                os.close(read_end)
                out = write_end
            else:
                out = open("/dev/full", "wb")
            done = subprocess.run([tqexport, *what, *extra], stdout=out, stderr=subprocess.PIPE, timeout=30)
            os.close(out) if sink == "closed pipe" else out.close()
            said = done.stderr.decode()
            wanted = "tqexport: cannot write " + ("/dev/full" if extra else "standard output") + "\n"
            if done.returncode != 1 or said != wanted:
                failures.append(f"{what[0]} to a {sink}: status {done.returncode}, {said!r}")

for f in failures:
    print(f)
print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
sys.exit(1 if failures else 0)

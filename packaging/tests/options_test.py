#!/usr/bin/env python3
"""--help, --version and an unknown option, for every program given on the command line.

usage: options_test.py VERSION PROGRAM...

Each program runs in an empty folder with no input: --help and --version answer on standard
output with status 0 and leave the folder empty (nothing started), an unknown option gets one
line on standard error and status 64.
"""
import os
import subprocess
import sys
import tempfile

version, programs = sys.argv[1], sys.argv[2:]
failures = []


def check(program, argument, status, stdout_test, stderr_test):
    name = os.path.basename(program)
    with tempfile.TemporaryDirectory() as folder:
        env = {k: v for k, v in os.environ.items() if k != "TQ_DEVICE_FD"}
        done = subprocess.run([program, argument], cwd=folder, env=env, stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=30)
        left = os.listdir(folder)
    out, err = done.stdout.decode(errors="replace"), done.stderr.decode(errors="replace")
    problems = []
    if done.returncode != status:
        problems.append(f"status {done.returncode}, not {status}")
    problems += stdout_test(name, out) + stderr_test(name, err)
    if left:
        problems.append(f"left files behind: {left}")
    if problems:
        failures.append(f"{name} {argument}: " + "; ".join(problems) +
                        f"\n  stdout: {out!r}\n  stderr: {err!r}")


def empty(what):
    return lambda name, text: [] if text == "" else [f"{what} is not empty"]


def help_text(name, text):
    problems = []
    if not text.startswith(f"usage: {name}"):
        problems.append("help does not begin with its usage line")
    if "--version" not in text or "--help" not in text:
        problems.append("help does not name --help and --version")
    if "\x13" in text:
        problems.append("the program started and sent screen commands")
    return problems


def version_text(name, text):
    expected = f"{name} (TQ courseware) {version}\n"
    return [] if text == expected else [f"version is not {expected!r}"]


def refusal(option):
    def test(name, text):
        lines = text.splitlines()
        if len(lines) != 1:
            return [f"{len(lines)} lines of error, not one"]
        if not lines[0].startswith(f"{name}: ") or option not in lines[0]:
            return ["the error line does not name the program and the option"]
        return []
    return test


cases = [
    ("--help", 0, help_text, empty("stderr")),
    ("--version", 0, version_text, empty("stderr")),
    ("--no-such-option", 64, empty("stdout"), refusal("--no-such-option")),
    ("-Z", 64, empty("stdout"), refusal("-Z")),
]
for program in programs:
    for argument, status, stdout_test, stderr_test in cases:
        check(program, argument, status, stdout_test, stderr_test)

for f in failures:
    print(f)
print(f"{len(programs) * len(cases) - len(failures)} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)

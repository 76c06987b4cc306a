#!/bin/sh
# Runs one browser test file with node's test runner once Chromium is known to start.
set -e
here=$(dirname "$0")
node "$here/check_chromium.mjs"
exec node --test --test-reporter=tap "$here/$1"

#!/usr/bin/env bash
# ./scripts/run on a fresh checkout says that it sets up the build and shows the build's
# progress; run again with nothing to build it prints nothing before the program starts.
# The run takes place in a copy of the scripts with stand-ins for the package installer,
# cmake and tqscreen, which record what they were asked and print what a build prints.
set -euo pipefail
source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tree="$work/tq"
mkdir -p "$tree/scripts" "$tree/course" "$work/bin"
cp "$source_dir/scripts/run" "$source_dir/scripts/build-progress" "$tree/scripts/"
printf 'Demo,DEM\n' > "$tree/course/tqseries.dat"
printf '#!/bin/sh\nexit 0\n' > "$tree/scripts/install-deps"
cat > "$work/bin/cmake" <<'CMAKE'
#!/usr/bin/env bash
# configure: the cache, and chatter on standard output; build: the steps, or nothing to do.
if [ "$1" = "-S" ]; then
  mkdir -p build && touch build/CMakeCache.txt
  echo "-- The CXX compiler identification is GNU"
  echo "-- Configuring done"
  exit 0
fi
if [ ! -x build/bin/tqscreen ]; then
  echo "[  1%] Building CXX object platform/CMakeFiles/tq_platform.dir/files.cpp.o"
  echo "[ 50%] Building CXX object screen/CMakeFiles/tq_screen.dir/main.cpp.o"
  echo "[ 99%] Linking CXX executable ../bin/tqscreen"
  echo "[100%] Built target tqscreen"
  mkdir -p build/bin
  printf '#!/bin/sh\necho "tqscreen started in $(basename "$(pwd)")"\n' > build/bin/tqscreen
  chmod +x build/bin/tqscreen
else
  echo "[ 50%] Built target tq_platform"
  echo "[100%] Built target tqscreen"
fi
CMAKE
chmod +x "$tree/scripts/"* "$work/bin/cmake"

fail() { echo "FAIL: $*" >&2; exit 1; }
run() { (cd "$tree" && PATH="$work/bin:$PATH" ./scripts/run) 2>&1; }

first=$(run)
printf '%s\n' "first run:" "$first"
grep -qF "Setting up the build" <<<"$first" || fail "the first run does not say that it sets up the build"
grep -qF "Building TQ" <<<"$first" || fail "the first run does not say that it builds"
grep -qF "[ 50%] Building CXX object screen" <<<"$first" || fail "the first run shows no progress"
grep -qF "Built target" <<<"$first" && fail "the first run shows the build's bookkeeping"
grep -qF "Configuring done" <<<"$first" && fail "the first run shows cmake's set-up chatter"
[ "$(tail -n 1 <<<"$first")" = "tqscreen started in demo-course" ] ||
  fail "the program did not start last in the course copy"

second=$(run)
printf '%s\n' "second run:" "$second"
[ "$second" = "tqscreen started in demo-course" ] || fail "the second run is not quiet"
echo "PASS"

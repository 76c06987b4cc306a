#!/usr/bin/env bash
# The Debian package built by CPack lists the programs, the screen libraries, the help text,
# the man pages and the demo course, and declares the libraries the programs link.
#   package_test.sh BUILD_DIR "PROGRAM..."
set -euo pipefail
build=$1 programs=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "package test: $*" >&2; exit 1; }
cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack failed"; }
debs=("$work"/tq_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single tq_*.deb in $work"
deb=${debs[0]}
dpkg-deb --contents "$deb" | awk '{print $6}' >"$work/contents"
expected=(./usr/share/tq/TQDE.LBR ./usr/share/tq/TQDC.LBR ./usr/share/tq/tqhelp.txt
          ./usr/share/tq/course/tqseries.dat ./usr/share/tq/course/tqhelp.txt
          ./usr/share/tq/course/PLR.1 ./usr/share/tq/course/GEOles.1 ./usr/share/tq/course/tq.cfg
          ./usr/share/doc/tq/README.md)
for p in $programs; do expected+=("./usr/bin/$p" "./usr/share/man/man1/$p.1.gz"); done
for path in "${expected[@]}"; do
  grep -qxF "$path" "$work/contents" || fail "$path is not in the package"
done
depends=$(dpkg-deb --field "$deb" Depends)
for library in libc6 libstdc++6 libncursesw6 libpng16-16 libcrypt1 libcsv3 console-setup-linux fonts-dejavu-core; do
  grep -q "\b$library\b" <<<"$depends" || fail "Depends lacks $library: $depends"
done
echo "package test passed: $(basename "$deb")"

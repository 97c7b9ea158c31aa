#!/usr/bin/env bash
# The program's options: --help lists the scale, bad values get a Polish message and status 2
# before any window is opened.
set -u
game=$1
failed=0

expect() {  # expect STATUS PATTERN ARGS...
  local status=$1 pattern=$2
  shift 2
  local out rc
  out=$("$game" "$@" 2>&1)
  rc=$?
  if [ "$rc" -ne "$status" ] || ! grep -q -- "$pattern" <<<"$out"; then
    echo "FAIL: dukatowo $* -> status $rc, output: $out (wanted $status and /$pattern/)"
    failed=1
  fi
}

expect 0 "--scale auto" --help
expect 0 "--scale N" --help
expect 0 "F11" --help
expect 0 "--edytor" --help
for bad in abc 0 0.4 -1 9 1.5x "" nan inf 1e9 ","; do
  expect 2 "zła skala „$bad”" --scale "$bad"
done
expect 2 "po --scale brakuje skali" --scale
expect 2 "zły rozmiar okna" --size 10x10
expect 2 "nieznana opcja" --skala 2
exit "$failed"

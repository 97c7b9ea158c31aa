#!/usr/bin/env bash
# The program's options: --help lists the scale, bad values get a Polish message and status 2
# before any window is opened.
set -u
game=$1
manual=${2:-}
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
# An option whose value is missing says what is missing, not that it is unknown.
expect 2 "po --scale brakuje skali" --scale
expect 2 "po --size brakuje rozmiaru okna" --size
expect 2 "po --adresy brakuje nazwy pliku" --adresy
expect 2 "po --port brakuje numeru portu" --port
expect 2 "po --size brakuje rozmiaru okna" --window --size
expect 2 "zły rozmiar okna" --size 10x10
expect 2 "nieznana opcja" --skala 2

# --help and the manual page come from one table: every option one names, the other names too.
if [ -n "$manual" ]; then
  help_options=$("$game" --help | sed -n 's/^  \(--[a-z]*\).*/\1/p' | sort -u)
  manual_options=$(sed -n 's/^\.BI\? \(\\-\\-[a-z]*\).*/\1/p' "$manual" | sed 's/\\-/-/g' | sort -u)
  if [ -z "$help_options" ] || [ "$help_options" != "$manual_options" ]; then
    echo "FAIL: --help names: $help_options; the manual page names: $manual_options"
    failed=1
  fi
  for opt in $help_options; do
    case $opt in --help | --version) continue ;; esac  # on a synopsis line of their own
    if ! grep -qF -- "[ ${opt//-/\\-}" "$manual"; then
      echo "FAIL: the manual page's synopsis lacks $opt"
      failed=1
    fi
  done
fi
exit "$failed"

#!/usr/bin/env bash
# Installing into a home whose ~/.local already holds a player's files (a stored result among
# them), starting the game and uninstalling as the README says must leave those files exactly as
# they were, byte for byte.
# Usage: player_files.sh BUILD-FOLDER
set -euo pipefail
build=$1
home=$(mktemp -d "${TMPDIR:-/tmp}/dk_home_XXXXXX")
trap 'rm -rf "$home"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

folder=$home/.local/share/dukatowo
mkdir -p "$folder"
# The player's own files: settings unlike the defaults, a question memory in use, a score table
# with "Alicja" at 250 000 zł on place 1, a volume, and bases of their own.
printf '0\r\n1\r\n0\r\n0\r\n1\r\n' >"$folder/conf.cfg"
printf '%s\r\n' 1 2 0 1 2 0 1 2 0 1 2 0 >"$folder/q.dkw"
{
  for _ in 1 2 3 4 5 6 7 8 9; do printf '0\n---\n'; done
  printf '10\nAlicja\n'
} | "$build/tools/dukatowo-baza" szyfruj >"$folder/scores.dkw"
printf '40\r\n' >"$folder/glosnosc.cfg"
cp "$build/data/pytania.pdm" "$folder/pytania.pdm"
cp "$build/data/kolejnosc.pdm" "$folder/kolejnosc.pdm"
printf 'moje\n' >"$folder/home.htm"
(cd "$folder" && find . -type f -exec sha256sum {} + | sort) >"$home/before"

export HOME=$home
unset XDG_DATA_HOME
cmake --install "$build" --prefix "$home/.local" >/dev/null
[ -x "$home/.local/bin/dukatowo" ] || fail "the game is not installed in bin"
[ -e "$home/.local/share/dukatowo-domyslne/scores.dkw" ] || fail "no default files installed"

# Started as a player starts it, headless; it runs until it is stopped.
rc=0
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout -s TERM 4 \
  "$home/.local/bin/dukatowo" --window >"$home/game.log" 2>&1 || rc=$?
[ "$rc" -eq 0 ] || [ "$rc" -eq 124 ] || fail "the game ended with $rc: $(cat "$home/game.log")"

# Defaults that are the player's folder itself are refused before anything is touched.
rc=0
out=$(DUKATOWO_DOMYSLNE=$folder SDL_VIDEODRIVER=offscreen "$home/.local/bin/dukatowo" 2>&1) || rc=$?
[ "$rc" -eq 1 ] && grep -q "folderem plików domyślnych" <<<"$out" ||
  fail "defaults in the player's folder gave $rc: $out"

# The README's uninstall line for a per-user prefix (no sudo).
xargs -d '\n' rm -f <"$build/install_manifest.txt"
[ ! -e "$home/.local/bin/dukatowo" ] || fail "uninstalling left the game"

(cd "$folder" && find . -type f -exec sha256sum {} + | sort) >"$home/after"
diff "$home/before" "$home/after" || fail "the player's files changed"

# A fresh player gets every default file, and a second start overwrites none of them.
rm -rf "$folder"
cmake --install "$build" --prefix "$home/.local" >/dev/null
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy timeout -s TERM 3 \
  "$home/.local/bin/dukatowo" --window >/dev/null 2>&1 || true
for f in conf.cfg q.dkw scores.dkw pytania.pdm kolejnosc.pdm home.htm; do
  cmp -s "$folder/$f" "$home/.local/share/dukatowo-domyslne/$f" || fail "$f not copied"
done
xargs -d '\n' rm -f <"$build/install_manifest.txt"
echo "ok"

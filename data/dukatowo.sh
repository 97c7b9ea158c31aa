#!/usr/bin/env bash
# Starts the game in the player's own folder ($XDG_DATA_HOME/dukatowo, by default
# ~/.local/share/dukatowo): makes the folder, copies in each default file that is missing there
# (never overwriting one that exists) and runs the game with that folder as its working folder.
set -euo pipefail
# Installed files are found from where this launcher lies, so any install prefix works; the
# play script points it at the build instead.
if [ -n "${DUKATOWO_DEFAULTS:-}" ] && [ -n "${DUKATOWO_BIN:-}" ]; then
  defaults=$DUKATOWO_DEFAULTS
  bin=$DUKATOWO_BIN
else
  prefix=$(cd "$(dirname "$(readlink -f "$0")")/@DK_UP@" && pwd)
  defaults=$prefix/@DK_DEFAULTS_DIR@
  bin=$prefix/@DK_GAME_BIN@
fi
# Asking for help or the version prepares nothing.
case "${1:-}" in
  --help | -h | --version) exec "$bin" "$@" ;;
esac
folder=${XDG_DATA_HOME:-$HOME/.local/share}/dukatowo
mkdir -p "$folder"
for f in conf.cfg q.dkw scores.dkw pytania.pdm home.htm; do
  if [ ! -e "$folder/$f" ] && [ -e "$defaults/$f" ]; then
    cp "$defaults/$f" "$folder/$f"
  fi
done
cd "$folder"
exec "$bin" "$@"

#!/usr/bin/env bash
# Starts the game in the player's own folder ($XDG_DATA_HOME/dukatowo, by default
# ~/.local/share/dukatowo): makes the folder, copies in each default file that is missing there
# (never overwriting one that exists) and runs the game with that folder as its working folder.
set -euo pipefail
defaults=${DUKATOWO_DEFAULTS:-@DK_DEFAULTS_DIR@}
bin=${DUKATOWO_BIN:-@DK_GAME_BIN@}
folder=${XDG_DATA_HOME:-$HOME/.local/share}/dukatowo
mkdir -p "$folder"
for f in conf.cfg q.dkw scores.dkw pytania.pdm home.htm; do
  if [ ! -e "$folder/$f" ] && [ -e "$defaults/$f" ]; then
    cp "$defaults/$f" "$folder/$f"
  fi
done
cd "$folder"
exec "$bin" "$@"

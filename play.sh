#!/usr/bin/env bash
# Installs what is missing, builds the Release game and runs it: in a window when a display is
# set, otherwise headless with screenshots in a folder named at the end. Arguments pass through.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j "$(nproc)" --target matchvault

if [ -n "${DISPLAY:-}" ]; then
  exec build/release/app/matchvault "$@"
fi
case " $* " in
  *" --screenshots "*) exec build/release/app/matchvault --headless "$@" ;;
esac
shots="$(mktemp -d "${TMPDIR:-/tmp}/matchvault-shots.XXXXXX")"
status=0
build/release/app/matchvault --headless --screenshots "$shots" "$@" || status=$?
if [ "$status" -ne 2 ]; then echo "screenshots: $shots"; else rmdir "$shots"; fi
exit "$status"

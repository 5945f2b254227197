#!/usr/bin/env bash
# Installs what is missing, builds the Release game and runs it: in a window when a display is
# set, otherwise headless with screenshots in a folder named at the end. Arguments pass through.
# The stand-in backend runs beside the game on a free loopback port and the SDK is pointed at it;
# when it cannot start, the game runs from its local configuration. The game's data folder
# (`--data DIR`, else $MATCHVAULT_DATA_DIR, else ~/.local/share/matchvault) also holds the
# backend's database and the analytics log.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
# Quiet unless something is wrong: compiler messages still show, the progress lines and ninja's
# "no work to do" do not. A failed build still stops the script (pipefail).
cmake --build build/release -j "$(nproc)" --target matchvault matchvault-backend -- --quiet |
  { grep -v '^ninja: no work to do\.$' || true; }

# The folder the game is given with --data (the last one, as the game reads them), skipping the
# values of the other options that take one.
data_argument() {
  local found=""
  while [ "$#" -gt 0 ]; do
    case "$1" in
      --data) [ "$#" -ge 2 ] && found="$2"; shift ;;
      --frames | --seconds | --screenshots | --tap | --levels) shift ;;
    esac
    [ "$#" -gt 0 ] && shift
  done
  printf '%s' "$found"
}
data="$(data_argument "$@")"
data="${data:-${MATCHVAULT_DATA_DIR:-${XDG_DATA_HOME:-$HOME/.local/share}/matchvault}}"
run="$(mktemp -d "${TMPDIR:-/tmp}/matchvault-run.XXXXXX")"
backend_pid=""
stop_backend() {
  if [ -n "$backend_pid" ]; then kill "$backend_pid" 2>/dev/null && wait "$backend_pid" || true; fi
  rm -rf "$run"
}
trap stop_backend EXIT

# The analytics and attribution stand-ins write one readable line per call here.
export MATCHVAULT_ANALYTICS_LOG="${MATCHVAULT_ANALYTICS_LOG:-$data/analytics.log}"
mkdir -p "$data"
echo "analytics log: $MATCHVAULT_ANALYTICS_LOG"

# The backend prints its https address on its first line once it serves.
mkfifo "$run/url"
build/release/server/matchvault-backend --port 0 --data "$data/backend" >"$run/url" &
backend_pid=$!
url="$(timeout 10 head -n 1 "$run/url" || true)"
if [ -n "$url" ]; then
  printf '{"serverUrl": "%s", "statUrl": "%s", "useLocalValueConfig": true, "forceLocalValueConfig": false}\n' \
    "$url" "$url" >"$run/config-override.json"
  export MATCHVAULT_CONFIG_OVERRIDE="$run/config-override.json"
  export MATCHVAULT_CA_FILE="$data/backend/backend-cert.pem"
  echo "backend: $url"
else
  echo "backend did not start; the game runs from its local configuration" >&2
  kill "$backend_pid" 2>/dev/null || true
  backend_pid=""
fi

if [ -n "${DISPLAY:-}" ]; then
  build/release/app/matchvault "$@"
  exit
fi
case " $* " in
  *" --screenshots "*) build/release/app/matchvault --headless "$@"; exit ;;
esac
# Without a display or arguments, the scripted player plays the first levels.
if [ "$#" -eq 0 ]; then set -- --autoplay --levels 3; fi
shots="$(mktemp -d "${TMPDIR:-/tmp}/matchvault-shots.XXXXXX")"
status=0
build/release/app/matchvault --headless --screenshots "$shots" "$@" || status=$?
if [ "$status" -ne 2 ]; then echo "screenshots: $shots"; else rmdir "$shots"; fi
exit "$status"

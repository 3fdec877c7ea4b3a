#!/usr/bin/env bash
# The bots' soak that CI runs on the release build: the competent player through 1,000 waves in
# each mode (no life lost before wave 50) and the random tapper for an hour of play on three
# seeds, every rule checked on every frame and resident memory kept within 1 MB of its figure at
# wave 100 (minute 10 for the tapper). The runs go side by side, about a minute and a half in
# all; each prints its report, and a broken one the note that replays it.
#
#   scripts/run-bots.sh                          # builds the release target eatery_bots first
#   BOTS_WAVES=200 BOTS_TAPPER_SECONDS=600 scripts/run-bots.sh
set -euo pipefail
cd "$(dirname "$0")/.."
runner=build/release/tools/bots/eatery_bots
# Built here, so a runner older than the scene files it loads is never what runs.
[ -f build/release/CMakeCache.txt ] || cmake --preset release >/dev/null
cmake --build --preset release --target eatery_bots >/dev/null
out="${BOTS_OUT:-build/release/bots-ci}"
waves="${BOTS_WAVES:-1000}"
tapper_seconds="${BOTS_TAPPER_SECONDS:-3600}"
rm -rf "$out"
mkdir -p "$out"

runs=(
  "competent-normal-1:--bot competent --mode normal --seed 1 --waves $waves --no-life-lost-before 50"
  "competent-extreme-2:--bot competent --mode extreme --seed 2 --waves $waves --no-life-lost-before 50"
  "random-1:--bot random --seed 1 --seconds $tapper_seconds"
  "random-2:--bot random --seed 2 --seconds $tapper_seconds"
  "random-3:--bot random --seed 3 --seconds $tapper_seconds"
)
pids=()
for run in "${runs[@]}"; do
  name="${run%%:*}"
  # The options are ours, one word each: split on purpose.
  # shellcheck disable=SC2086
  timeout 900 "$runner" ${run#*:} --memory-at "100,$waves" --memory-bound 1 --out "$out/$name" \
    >"$out/$name.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!runs[@]}"; do
  name="${runs[$i]%%:*}"
  if wait "${pids[$i]}"; then result=ok; else result=BROKEN; status=1; fi
  echo "== bots: $name ($result)"
  sed 's/^/  /' "$out/$name.log"
done
exit $status

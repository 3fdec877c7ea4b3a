#!/usr/bin/env bash
# Replays the same long bot-recorded games on several builds and checks that every build writes
# the same state hashes (the bits of every object's transform and colour, every second of play)
# and the same trace. A build that rounds one float differently (fused multiply-adds, fast-math,
# x87, another maths library) shows here long before its trace or its score drifts.
#
#   scripts/compare-state-hashes.sh [--waves N] BUILD_DIR BUILD_DIR...
#
# Each BUILD_DIR needs app/eatery; the first one's tools/bots/eatery_bots records the games (the
# competent player in each mode, and the random tapper). Work files go to build/state-hash/.
set -euo pipefail
cd "$(dirname "$0")/.."

waves=120
if [ "${1:-}" = "--waves" ]; then
  waves="$2"
  shift 2
fi
if [ "$#" -lt 2 ]; then
  echo "usage: scripts/compare-state-hashes.sh [--waves N] BUILD_DIR BUILD_DIR..." >&2
  exit 2
fi
for build in "$@"; do
  if [ ! -x "$build/app/eatery" ]; then
    echo "compare-state-hashes: $build/app/eatery is missing (build it first)" >&2
    exit 2
  fi
done
bots="$1/tools/bots/eatery_bots"
if [ ! -x "$bots" ]; then
  echo "compare-state-hashes: $bots is missing (build it first)" >&2
  exit 2
fi

work=build/state-hash
rm -rf "$work"
mkdir -p "$work"
# What the bots' data folder starts with: the tutorial done and the sound off.
fresh_data() {
  rm -rf "$1"
  mkdir -p "$1"
  echo '{"version": 1, "values": {"AudioMute": {"bool": true}, "TutDone3": {"bool": true}}}' >"$1/save.json"
}

# name, seed, bot arguments
games=(
  "normal 21 --bot competent --mode normal --waves $waves"
  "extreme 22 --bot competent --mode extreme --waves $((waves / 3))"
  "tapper 23 --bot random --seconds 300"
)
size=1920x1080
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
failed=0
for game in "${games[@]}"; do
  read -r name seed botArgs <<<"$game"
  # A bot that breaks one of the game's rules still leaves an input to compare the builds on (the
  # bots' own tests are where rules are judged).
  # shellcheck disable=SC2086
  if "$bots" $botArgs --seed "$seed" --size "$size" --out "$work/$name-bot" --keep-input >"$work/$name-bot.log"; then
    input="$work/$name-bot/input.txt"
  else
    input="$(ls "$work/$name-bot"/failure-*.input.txt 2>/dev/null | head -n 1)"
    if [ -z "$input" ]; then
      echo "compare-state-hashes: the $name bot left no input (see $work/$name-bot.log)" >&2
      exit 1
    fi
    echo "($name: the bot broke a rule: $(grep -m 1 BROKEN "$work/$name-bot.log"); its input is compared all the same)"
  fi
  # Two seconds past the last event, so the game's answer to it is in the hashes too.
  frames="$(awk '!/^#/ && NF { last = $1 } END { printf "%d", last * 60 + 120 }' "$input")"
  first=""
  for build in "$@"; do
    tag="$(basename "$build")"
    out="$work/$name-$tag"
    fresh_data "$out-data"
    start=$(date +%s.%N)
    "$build/app/eatery" --headless --assets assets --size "$size" --seed "$seed" --data-dir "$out-data" \
      --input "$input" --frames "$frames" --state-hash "$out.hashes" --trace "$out.trace" >"$out.log" 2>&1
    took=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }')
    echo "$name ($frames frames) on $tag: $(wc -l <"$out.hashes") hashes, last $(tail -n 1 "$out.hashes" | cut -d' ' -f3) (${took} s)"
    if [ -z "$first" ]; then
      first="$out"
      continue
    fi
    for kind in hashes trace; do
      if ! cmp -s "$first.$kind" "$out.$kind"; then
        echo "compare-state-hashes: $name: $tag's $kind differ from $(basename "$first"): first difference:" >&2
        diff "$first.$kind" "$out.$kind" | head -n 4 >&2 || true
        failed=1
      fi
    done
  done
done
if [ "$failed" -ne 0 ]; then
  echo "compare-state-hashes: the builds disagree (files in $work)" >&2
  exit 1
fi
echo "compare-state-hashes: every build gave the same state hashes and traces"

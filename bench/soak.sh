#!/bin/sh
# The long soak on the release build: the competent player through 10,000 waves in Normal (no
# life may be lost before wave 50), memory reported at wave 100 and at wave 10,000 (it must be
# flat), then the random tapper for 10 hours of play. Every rule is checked on every frame; a
# broken one prints the note that replays it (kept under the output folder).
#
#   bench/soak.sh                       # the full soak
#   WAVES=1000 TAPPER_SECONDS=3600 bench/soak.sh   # a shorter one
#   OUT=/tmp/soak SEED=7 bench/soak.sh
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
waves=${WAVES:-10000}
tapper_seconds=${TAPPER_SECONDS:-36000}
seed=${SEED:-1}
out=${OUT:-$(mktemp -d "${TMPDIR:-/tmp}/eatery-soak.XXXXXX")}
runner="$here/build/release/tools/bots/eatery_bots"

cmake --preset release >/dev/null
cmake --build --preset release --target eatery_bots >/dev/null
mkdir -p "$out"

status=0
echo "== competent player, Normal, $waves waves (seed $seed)"
/usr/bin/time -v "$runner" --bot competent --mode normal --waves "$waves" --seed "$seed" \
  --memory-at "100,$waves" --no-life-lost-before 50 --out "$out/competent" 2>"$out/competent.time" || status=1
grep -E "Maximum resident|Elapsed" "$out/competent.time" | sed 's/^\s*/  /'

echo "== random tapper, $tapper_seconds s of play (seed $seed)"
/usr/bin/time -v "$runner" --bot random --seconds "$tapper_seconds" --seed "$seed" \
  --out "$out/random" 2>"$out/random.time" || status=1
grep -E "Maximum resident|Elapsed" "$out/random.time" | sed 's/^\s*/  /'

echo "output in $out"
exit $status

#!/bin/sh
# The long soak on the release build: the competent player through 10,000 waves in Normal on
# three seeds side by side (no life may be lost before wave 50), memory reported at waves 100,
# 1,000, 5,000 and 10,000 and held within 1 MB of its figure at wave 100 (checked every 100
# waves), then the random tapper for 10 hours of play, its memory held within 1 MB of its
# figure at minute 10. Every rule is checked on every frame; a broken one prints the note that
# replays it (kept under the output folder). About 15 minutes on four cores.
#
#   bench/soak.sh                                   # the full soak
#   WAVES=1000 TAPPER_SECONDS=3600 bench/soak.sh    # a shorter one
#   OUT=/tmp/soak SEEDS="4 5 6" TAPPER_SEED=7 bench/soak.sh
set -eu

here=$(cd "$(dirname "$0")/.." && pwd)
waves=${WAVES:-10000}
tapper_seconds=${TAPPER_SECONDS:-36000}
seeds=${SEEDS:-1 2 3}
tapper_seed=${TAPPER_SEED:-1}
bound=${MEMORY_BOUND_MB:-1}
out=${OUT:-$(mktemp -d "${TMPDIR:-/tmp}/eatery-soak.XXXXXX")}
runner="$here/build/release/tools/bots/eatery_bots"

cmake --preset release >/dev/null
cmake --build --preset release --target eatery_bots >/dev/null
mkdir -p "$out"

# The sample points that fall within the run.
memory_at=""
for wave in 100 1000 5000 10000; do
  [ "$wave" -lt "$waves" ] && memory_at="$memory_at$wave,"
done
memory_at="$memory_at$waves"

report() {  # name
  sed 's/^/  /' "$out/$1.log"
  grep -E "Maximum resident|Elapsed" "$out/$1.time" | sed 's/^\s*/  /'
}

status=0
for seed in $seeds; do
  /usr/bin/time -v "$runner" --bot competent --mode normal --waves "$waves" --seed "$seed" \
    --memory-at "$memory_at" --memory-bound "$bound" --no-life-lost-before 50 --out "$out/competent-$seed" \
    >"$out/competent-$seed.log" 2>"$out/competent-$seed.time" &
  echo $! >"$out/competent-$seed.pid"
done
for seed in $seeds; do
  wait "$(cat "$out/competent-$seed.pid")" || status=1
  echo "== competent player, Normal, $waves waves (seed $seed)"
  report "competent-$seed"
done

echo "== random tapper, $tapper_seconds s of play (seed $tapper_seed)"
/usr/bin/time -v "$runner" --bot random --seconds "$tapper_seconds" --seed "$tapper_seed" --memory-bound "$bound" \
  --out "$out/random" >"$out/random.log" 2>"$out/random.time" || status=1
report random

echo "output in $out"
exit $status

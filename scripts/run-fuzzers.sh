#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a few seconds (default 30).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
  -DEATERY_FUZZ=ON -DEATERY_BUILD_TESTS=OFF -DEATERY_BUILD_BENCH=OFF >/dev/null
targets=()
for source in fuzz/*_fuzz.cpp; do targets+=("$(basename "${source%.cpp}")"); done
cmake --build "$build" -j "$(nproc)" --target "${targets[@]}"
for fuzzer in "${targets[@]/#/$build/fuzz/}"; do
  name="$(basename "$fuzzer")"
  corpus="$build/corpus-$name"
  mkdir -p "$corpus"
  seeds="fuzz/corpus/${name%_fuzz}"
  echo "== $name for ${seconds}s"
  if [ -d "$seeds" ]; then
    "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 "$corpus" "$seeds"
  else
    "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 "$corpus"
  fi
done

#!/usr/bin/env bash
# One entry point for a fresh Debian 12 machine:
#   ./run.sh play [options]   install what is missing, build (release) and start the game
#   ./run.sh test             install what is missing, build and run every test (developer and
#                             sanitizer builds), check that they and the release build replay
#                             long games to the same state hashes, run the bots' soak on the
#                             release build, then run the fuzzers briefly
#   ./run.sh bench            build (release) and run the benchmarks
#   ./run.sh web [port]       install what the browser build needs, build it (build/web: static
#                             files any web server hosts) and serve it on 127.0.0.1 (default 8080)
#   ./run.sh web-bench        build the browser version and measure it in headless Chromium,
#                             served as it is and cross-origin isolated (the build with threads)
set -euo pipefail
cd "$(dirname "$0")"
command="${1:-play}"
shift || true

# Runs in one checkout share its build folders: one at a time installs, builds and tests, so
# none runs a test program that another is relinking (they wait for each other).
mkdir -p build
exec 9>build/.run.lock
flock 9

scripts/install-packages.sh
jobs="$(nproc)"

# The browser build: its packages, its libraries (built once into build/web-deps, and with
# threads into build/web-deps-threads), the game with threads (build/web/threads, for a
# cross-origin isolated page), then without (build/web: the page, whose service worker keeps
# both).
build_web() {
  scripts/install-web-packages.sh
  JOBS="$jobs" scripts/build-web-deps.sh
  JOBS="$jobs" scripts/build-web-deps.sh --threads
  cmake --preset web-threads >/dev/null
  cmake --build --preset web-threads -j "$jobs"
  cmake --preset web >/dev/null
  cmake --build --preset web -j "$jobs"
}
web_node_modules() {
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
}

case "$command" in
  play)
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$jobs" --target eatery
    exec 9>&-  # the game holds no lock while it is played
    exec build/release/app/eatery "$@"
    ;;
  test)
    for preset in developer sanitizers; do
      echo "== $preset build"
      cmake --preset "$preset"
      cmake --build --preset "$preset" -j "$jobs"
      echo "== $preset tests"
      ctest --preset "$preset" -j "$jobs"
    done
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$jobs" --target eatery eatery_bots
    echo "== state hashes across the builds"
    scripts/compare-state-hashes.sh build/release build/developer build/sanitizers
    echo "== bots' soak (release build)"
    scripts/run-bots.sh
    scripts/run-fuzzers.sh "${FUZZ_SECONDS:-30}"
    echo "== web build"
    build_web
    scripts/check-web-fonts.sh
    echo "== web tests (headless Chromium, and the browser build under Node)"
    web_node_modules
    (cd tests/web && npm test)
    ;;
  web)
    build_web
    exec 9>&-  # the server holds no lock while it serves
    exec node scripts/serve-web.js build/web "${1:-8080}"
    ;;
  web-bench)
    build_web
    web_node_modules
    (cd tests/web && npm run bench && EATERY_BENCH_ISOLATED=1 npm run bench)
    ;;
  bench)
    cmake --preset release >/dev/null
    cmake --build --preset release -j "$jobs"
    for b in build/release/bench/bench_*; do "$b"; done
    ;;
  *)
    echo "usage: ./run.sh play|test|bench|web|web-bench [game options | port]" >&2
    exit 2
    ;;
esac

#!/usr/bin/env bash
# Builds Velmora Viz and its tests with AddressSanitizer and
# UndefinedBehaviorSanitizer into a second build folder ($VV_ASAN_BUILD_DIR,
# default build-asan/) and runs the whole test suite there under a virtual X
# display, every label included.  Any error either sanitizer reports ends its
# test with a failure.  $VV_ASAN_LABELS (for example "docview queries") runs
# only the tests of those labels, and builds only them and what they load.
# The PublicHouse test server is started here unless the caller runs it
# already (test.sh does).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VV_ASAN_BUILD_DIR:-$root/build-asan}
labels=${VV_ASAN_LABELS:-}
jobs=${VV_BUILD_JOBS:-$(nproc)}
# Paths relative to the checkout, so that two checkouts share one compiler cache.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}

sanitize="-fsanitize=address,undefined"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVV_STRICT=ON \
  -DCMAKE_C_FLAGS="$sanitize -fno-omit-frame-pointer -fno-sanitize-recover=all" \
  -DCMAKE_CXX_FLAGS="$sanitize -fno-omit-frame-pointer -fno-sanitize-recover=all" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitize" -DCMAKE_SHARED_LINKER_FLAGS="$sanitize" \
  -DCMAKE_MODULE_LINKER_FLAGS="$sanitize"

selection=()
if [ -n "$labels" ]; then
  regex="^($(echo "$labels" | tr ' ' '|'))\$"
  selection=(-L "$regex")
  mapfile -t tests < <(cd "$build" && ctest -N "${selection[@]}" | sed -n 's/^ *Test *#[0-9]*: *//p')
  if [ "${#tests[@]}" -eq 0 ]; then
    echo "asan.sh: no test carries the labels $labels" >&2
    exit 1
  fi
  cmake --build "$build" -j "$jobs" --target "${tests[@]}"
else
  cmake --build "$build" -j "$jobs"
fi

if [ -z "${VV_TEST_MYSQL_HOST:-}" ]; then
  # shellcheck source=test-servers.sh
  source "$root/scripts/test-servers.sh"
  start_test_servers
  trap stop_test_servers EXIT
fi

suppressions=$root/scripts/sanitizers
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=0:suppressions=$suppressions/asan.supp"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$suppressions/ubsan.supp"
cd "$build"
xvfb-run -a -s "-screen 0 1600x1200x24" \
  ctest --output-on-failure -j "$jobs" "${selection[@]}"

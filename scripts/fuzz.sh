#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/) with clang into $VV_FUZZ_BUILD_DIR
# (default: build-fuzz/) and runs each for $VV_FUZZ_SECONDS seconds (60),
# in parallel, under the CTest label "fuzz"; any crash fails.  Extra
# arguments go to ctest (for example -R nodeurl).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VV_FUZZ_BUILD_DIR:-$root/build-fuzz}
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang-14 \
  -DCMAKE_CXX_COMPILER=clang++-14 -DVV_FUZZ_SECONDS="${VV_FUZZ_SECONDS:-60}"
cmake --build "$build" -j "${VV_BUILD_JOBS:-$(nproc)}"
cd "$build"
ctest --output-on-failure -L fuzz -j "${VV_FUZZ_JOBS:-6}" "$@"

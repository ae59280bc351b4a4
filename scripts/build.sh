#!/usr/bin/env bash
# Configures and builds Velmora Viz into $VV_BUILD_DIR (default: build/).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VV_BUILD_DIR:-$root/build}
# Paths relative to the checkout, so that two checkouts share one compiler cache.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${VV_BUILD_TYPE:-Release}" -DVV_STRICT=ON
cmake --build "$build" -j "${VV_BUILD_JOBS:-$(nproc)}"

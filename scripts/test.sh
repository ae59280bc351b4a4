#!/usr/bin/env bash
# Installs every dependency, builds Velmora Viz and runs the whole test suite
# under a virtual X display, with the servers the tests talk to started here
# and stopped at the end.  Extra arguments go to ctest (for example -L docview).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${VV_BUILD_DIR:-$root/build}
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"

# shellcheck source=test-servers.sh
source "$root/scripts/test-servers.sh"
start_test_servers
trap stop_test_servers EXIT

cd "$build"
xvfb-run -a -s "-screen 0 1600x1200x24" \
  ctest --output-on-failure -j "$(nproc)" "$@"
# The whole suite also runs the sanitized build's tests and the fuzz targets.
if [ $# -eq 0 ]; then
  bash "$root/scripts/asan.sh" # the whole suite again, under ASan and UBSan
  bash "$root/scripts/fuzz.sh" # libFuzzer targets, 60 s each, label "fuzz"
fi

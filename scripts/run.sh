#!/usr/bin/env bash
# Installs every dependency, builds Velmora Viz and starts the application.
# Extra arguments go to velmoraviz (for example a project file to open).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$root/scripts/install-deps.sh"
bash "$root/scripts/build.sh"
exec "${VV_BUILD_DIR:-$root/build}/bin/velmoraviz" "$@"

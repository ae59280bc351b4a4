#!/usr/bin/env bash
# Installs every package Velmora Viz needs to build, run and test on Debian 12.
# Run as root. Safe to run again: apt skips what is already there.
set -euo pipefail
export DEBIAN_FRONTEND=noninteractive

packages=(
  # toolchain
  build-essential cmake ninja-build ccache pkg-config git
  # Tulip 5.4 and Qt 5.15
  libtulip-dev tulip
  qtbase5-dev qtbase5-dev-tools libqt5opengl5-dev libqt5sql5-mysql
  libqt5webkit5-dev
  # outside libraries
  libopenbabel-dev openbabel
  libavformat-dev libavcodec-dev libavutil-dev libswscale-dev ffmpeg
  gsoap libgsoap-dev
  libsbml5-dev
  zlib1g-dev
  # tests
  libgtest-dev libgmock-dev googletest
  # tests that give input as the window system does (queued, QPA)
  qtbase5-private-dev
  xvfb xauth mesa-utils libgl1-mesa-dri
  mariadb-server mariadb-client
  libxml2-utils python3 python3-pyftpdlib opensp w3c-sgml-lib
  # HTTPS (Qt loads OpenSSL when it first needs it)
  libssl3
  # fuzz targets (scripts/fuzz.sh): clang and its libFuzzer and sanitizer runtimes
  clang-14 libclang-rt-14-dev
)

if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps.sh: run as root (apt-get needs it)" >&2
  exit 1
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

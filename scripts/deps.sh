#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need, and any named as
# arguments (a script's own extras); only what is missing.
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build pkg-config ccache lld
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev qt6-image-formats-plugins libqt6svg6
  libgl-dev libxkbcommon-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libzip-dev libmspack-dev libssl-dev libsqlite3-dev sqlite3 libcurl4-openssl-dev libxlsxwriter-dev libexif-dev
  libgif-dev libtiff-dev llvm-14-dev
  gstreamer1.0-plugins-good
  shared-mime-info xvfb xauth findutils procps python3
  openbox x11-utils
  fonts-liberation2 fonts-dejavu-core
  gcab
  zip unzip libarchive-tools p7zip-full
  libxxhash-dev jdupes xxd
  rsync
  "$@"
)
missing=()
for p in "${PKGS[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

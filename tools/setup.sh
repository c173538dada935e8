#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those missing. fonts-ipafont-gothic:
# the Japanese font screenshots and the demo art draw text with (and a test reads).
set -euo pipefail
PACKAGES=(cmake ninja-build g++ ccache pkg-config libsqlite3-dev picojson-dev
  libcurl4-openssl-dev libssl-dev libpng-dev libsndfile1-dev libtinyxml2-dev
  libgtest-dev libgmock-dev libbenchmark-dev glslang-tools python3 libcpp-httplib-dev curl
  libfreetype-dev fonts-ipafont-gothic clang libclang-rt-dev clang-format)
missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

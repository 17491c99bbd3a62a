#!/usr/bin/env bash
# Installs what building and testing need on Debian 12. Runs apt-get only when
# something is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libjpeg62-turbo-dev
  qt6-base-dev qt6-svg-dev libxlsxwriter-dev libemf2svg-dev zlib1g-dev
  fonts-liberation2 fonts-dejavu-core
  clang libclang-rt-14-dev clang-format
  xvfb xauth imagemagick poppler-utils xdotool openbox x11-utils
  libwmf-bin fonts-urw-base35
  python3-openpyxl libreoffice-calc-nogui
  python3-iapws
  xdg-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -o DPkg::Lock::Timeout=600 --no-install-recommends "${missing[@]}"
fi

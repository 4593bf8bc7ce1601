#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing fonedit need.
# Installs only what is missing; as a normal user without sudo it names the
# command to run instead.
set -euo pipefail

packages=(
  build-essential cmake pkg-config python3
  libsdl2-dev libpng-dev libfreetype-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  unifont unifont-bin
  fonts-dejavu-core fonts-arphic-gbsn00lp fonts-arphic-gkai00mp
  fonts-wqy-zenhei fonts-cwtex-fs
  xvfb xauth xdotool
  clang libclang-rt-14-dev
  fontforge xfonts-utils x11-utils
  gcc-avr avr-libc binutils-avr simavr
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "fonedit: installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo_cmd=(sudo)
else
  echo "fonedit: cannot install packages as this user; run:" >&2
  echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

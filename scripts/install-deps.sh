#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing fonedit need.
# Installs only what is missing; as a normal user without sudo it names the
# command to run instead.
set -euo pipefail

packages=(
  build-essential cmake pkg-config python3
  libsdl2-dev libpng-dev zlib1g-dev libfreetype-dev pngcheck
  libgtest-dev libgmock-dev libbenchmark-dev
  unifont unifont-bin
  fonts-dejavu-core fonts-arphic-gbsn00lp fonts-arphic-gkai00mp
  fonts-wqy-zenhei fonts-cwtex-fs
  xvfb xauth xdotool
  clang libclang-rt-14-dev
  fontforge xfonts-utils x11-utils
  gcc-avr avr-libc binutils-avr simavr
  latex-cjk-common gbdfed fontconfig
)

# LVGL's font converter, from npm into .tools/npm, where the tests look for
# it: they compare fonlib's LVGL fonts with what it writes.
install_npm_tools() {
  local root
  root="$(cd "$(dirname "$0")/.." && pwd)"
  if [ -x "$root/.tools/npm/node_modules/.bin/lv_font_conv" ]; then return 0; fi
  if ! command -v npm >/dev/null 2>&1; then
    echo "fonedit: npm is missing; the tests against LVGL's lv_font_conv will be skipped" >&2
    return 0
  fi
  echo "fonedit: installing lv_font_conv from npm into .tools/npm"
  mkdir -p "$root/.tools/npm"
  npm install --silent --no-audit --no-fund --prefix "$root/.tools/npm" lv_font_conv@1.5.3 ||
    echo "fonedit: npm could not install lv_font_conv; its tests will be skipped" >&2
}
install_npm_tools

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

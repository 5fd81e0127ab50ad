#!/usr/bin/env bash
# Installs the Debian 12 packages that building, running and testing Zumblo need.
# Quick when everything is already there; needs root (or sudo) otherwise.
# With --packaging, also the tools that make and check the release files.
set -euo pipefail

packages=(
  build-essential cmake ninja-build mold pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libsdl2-dev libmpg123-dev libssl-dev libarchive-dev
  libfontconfig-dev  # start-up sets fontconfig up early, on a thread of its own
  clang libclang-rt-14-dev  # the sanitizer tree's compiler and its sanitizers' run-time
  xvfb xauth xdotool imagemagick x11-utils bc
  openssl python3 xz-utils e2fsprogs  # the update tests: signing, a loopback server, tar.xz, chattr
  fonts-dejavu-core
  fonts-liberation2
  openbox
  weston qt6-wayland  # the Wayland end-to-end test: a headless compositor and Qt's Wayland platform
  wmctrl  # the end-to-end tests: full screen asked for through the window manager
  qt6-translations-l10n  # Qt's own dialogs in French and German
  pulseaudio pulseaudio-utils sox  # bench_sound_latency and sound checks: a null sink, parec, sox
)
# Making and checking the release files (tools/package.sh, CI): --packaging.
if [ "${1:-}" = "--packaging" ]; then
  packages+=(dpkg-dev file lintian desktop-file-utils appstream groff-base openbox xz-utils shared-mime-info)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"

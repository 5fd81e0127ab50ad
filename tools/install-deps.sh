#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Zumblo need.
# Quick when everything is already there; needs root (or sudo) otherwise.
#   (no option)   building, running and testing
#   --build       building only: the compilers and the development files
#   --packaging   everything, and the tools that make and check the release files
# Two runs at once take turns: the second waits for the first and then finds
# its packages there.
set -euo pipefail

build_packages=(
  build-essential cmake ninja-build mold pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libsdl2-dev libmpg123-dev libssl-dev libarchive-dev
  libfontconfig-dev  # start-up sets fontconfig up early, on a thread of its own
)
run_packages=(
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
packaging_packages=(
  dpkg-dev file lintian desktop-file-utils appstream groff-base openbox xz-utils shared-mime-info
)

packages=("${build_packages[@]}")
case "${1:-}" in
  --build) ;;
  --packaging) packages+=("${run_packages[@]}" "${packaging_packages[@]}") ;;
  "") packages+=("${run_packages[@]}") ;;
  *) echo "usage: install-deps.sh [--build | --packaging]" >&2; exit 2 ;;
esac

missing=()
find_missing() {
  missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
}
find_missing
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# Another run may be installing these very packages: wait for it, then look again.
lock=/tmp/zumblo-install-deps.lock
exec 9>>"$lock"
flock 9
find_missing
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
# An index fetched in the last hour (the folder changes when one arrives) will do.
if ! find /var/lib/apt/lists -maxdepth 0 -mmin -60 2>/dev/null | grep -q .; then
  $sudo apt-get update
fi
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs the Debian 12 packages Zumblo needs. Quick when everything is
# already there; needs root (or sudo) otherwise.
#   install-deps.sh              what building and playing the game need
#   install-deps.sh --tests      and what the tests and benchmarks need
#   install-deps.sh --packaging  and what makes and checks the release files
set -euo pipefail

packages=(
  build-essential cmake ninja-build mold pkg-config ccache
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libsdl2-dev libmpg123-dev libssl-dev libarchive-dev
  fonts-dejavu-core
  fonts-liberation2
  qt6-wayland  # Qt's Wayland platform, for a Wayland session
  qt6-translations-l10n  # Qt's own dialogs in French and German
)
case "${1:-}" in
  "") ;;
  --tests)
    packages+=(
      clang libclang-rt-14-dev  # the sanitizer tree's compiler and its sanitizers' run-time
      xvfb xauth xdotool imagemagick x11-utils bc openbox
      openssl python3 xz-utils e2fsprogs  # the update tests: signing, a loopback server, tar.xz, chattr
      weston  # the Wayland end-to-end test: a headless compositor
      wmctrl  # the end-to-end tests: full screen asked for through the window manager
      pulseaudio pulseaudio-utils sox  # bench_sound_latency and sound checks: a null sink, parec, sox
    ) ;;
  --packaging)
    # tools/check-package.sh starts the packaged game on a display of its own.
    packages+=(dpkg-dev file lintian desktop-file-utils appstream groff-base shared-mime-info
      xvfb xauth xdotool imagemagick x11-utils openbox xz-utils) ;;
  *) echo "usage: install-deps.sh [--tests | --packaging]" >&2; exit 2 ;;
esac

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

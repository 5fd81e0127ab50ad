#!/usr/bin/env bash
# Checks what tools/package.sh made, as a user would meet it:
#  - the .deb's files: layout, media, icons, desktop entry, metainfo, manual,
#    and the dependencies the program opens at run time;
#  - extracted into a temporary root (dpkg -x), its usr/bin/zumblo prints
#    --version with no display, and starts under Xvfb with a window manager,
#    finds its media and language table, plays, and quits cleanly;
#  - the portable archive, unpacked elsewhere, does the same.
# Usage: check-package.sh DEB ARCHIVE
# Screenshots go to $ZUMBLO_E2E_SHOTS when it is set; the display and the
# game's start come from tests/e2e/lib.sh (ZUMBLO_E2E_DISPLAYS).
set -euo pipefail
deb=$(realpath "${1:?usage: check-package.sh DEB ARCHIVE}")
archive=$(realpath "${2:?usage: check-package.sh DEB ARCHIVE}")

app_id=example.orlentis.Zumblo
media=("A Dog.jpg" "Frelon_64x86.png" "Gun.png" "Icon128.jpg" "Ciel.jpg"
  "Explosion_256x256.png" "explosion.mp3" "bee.mp3" "machine_gun_1.mp3" "AutoLangage.txt"
  "A Dog@2x.jpg" "Frelon_64x86@2x.png" "Gun@2x.png" "Icon128@2x.jpg" "Ciel@2x.jpg"
  "Explosion_256x256@2x.png")

source "$(dirname "$0")/../tests/e2e/lib.sh"
work=$E2E_WORK
ok() { echo "ok: $*"; }

# --- the package's files -------------------------------------------------
root=$work/root
dpkg -x "$deb" "$root"
[ "$(readlink "$root/usr/bin/zumblo")" = ../lib/zumblo/zumblo ] || e2e_fail "usr/bin/zumblo is not a link to ../lib/zumblo/zumblo"
[ -x "$root/usr/lib/zumblo/zumblo" ] || e2e_fail "no usr/lib/zumblo/zumblo"
for f in "${media[@]}"; do
  [ -s "$root/usr/share/zumblo/$f" ] || e2e_fail "usr/share/zumblo/$f missing"
done
icon_sizes=$(sed -n 's/^set(ZUMBLO_ICON_SIZES \(.*\))$/\1/p' "$(dirname "$(realpath "$0")")/../packaging/IconSizes.cmake")
[ -n "$icon_sizes" ] || e2e_fail "no icon sizes in packaging/IconSizes.cmake"
for size in $icon_sizes; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] || e2e_fail "icon $size missing or of the wrong size"
done
desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
# Documents open with the game: the entry takes files and names their types,
# and the MIME database built from the package maps *.bef and *.ref to them.
grep -qx 'Exec=zumblo %F' "$root/usr/share/applications/$app_id.desktop" || e2e_fail "the desktop entry takes no files"
grep -qx 'MimeType=application/x-zumblo-bef;application/x-zumblo-ref;' "$root/usr/share/applications/$app_id.desktop" \
  || e2e_fail "the desktop entry names no document types"
mkdir -p "$work/mime"
cp -r "$root/usr/share/mime/packages" "$work/mime/" || e2e_fail "no shared-mime-info definition"
XDG_DATA_DIRS=$work update-mime-database "$work/mime" || e2e_fail "the shared-mime-info definition does not load"
grep -qx 'application/x-zumblo-bef:\*\.bef' "$work/mime/globs" && grep -qx 'application/x-zumblo-ref:\*\.ref' "$work/mime/globs" \
  || { cat "$work/mime/globs"; e2e_fail "*.bef and *.ref are not the game's documents"; }
dpkg-deb -f "$deb" Depends | grep -qw qt6-translations-l10n || e2e_fail "the package does not depend on Qt's translations"
# What the game opens at run time, which dpkg-shlibdeps cannot see (SDL2 and
# libmpg123 at the first sound), and what the updater links, which it does
# (libcrypto in libssl3, and libarchive).
depends=$(dpkg-deb -f "$deb" Depends)
for package in libsdl2-2.0-0 libmpg123-0 libssl3 libarchive13; do
  [[ $depends =~ (^|, )$package( |,|$) ]] || e2e_fail "the package does not depend on $package"
done
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" \
  || { cat "$work/appstream.log"; e2e_fail "metainfo"; }
zcat "$root/usr/share/man/man6/zumblo.6.gz" | groff -man -Tutf8 -ww -z 2>"$work/man.log"
[ ! -s "$work/man.log" ] || { cat "$work/man.log"; e2e_fail "manual page"; }
[ -s "$root/usr/share/doc/zumblo/copyright" ] || e2e_fail "no copyright file"
[[ $(dpkg-deb -f "$deb" Recommends) =~ (^|, )qt6-wayland($|[ ,]) ]] || e2e_fail "the package does not recommend qt6-wayland"
ok "package files: layout, media, icons, desktop entry, metainfo and manual"

# --- --version with no display -------------------------------------------
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/zumblo" --version) \
  || e2e_fail "--version failed without a display"
[[ $version =~ ^Zumblo\ [0-9]+\.[0-9]+\.[0-9]+\ \(Build\ [0-9]+\)$ ]] || e2e_fail "--version printed '$version'"
ok "--version without a display: $version"

# --- the game under Xvfb -------------------------------------------------
e2e_start_display

# Starts the game as a new French-speaking user, plays a moment and quits.
play() {
  local name=$1 binary=$2 mw score
  echo "$name:"
  e2e_start_game "$binary" fr_FR.UTF-8 "$work/home-$name"
  # The help comes three seconds in, titled in the language the table gave.
  e2e_wait_started Aide
  mw=$E2E_MW
  e2e_activate "$mw"
  e2e_key g
  sleep 0.5
  e2e_key f
  sleep 0.7
  e2e_shot "$name"
  e2e_activate "$mw"
  e2e_key ctrl+q
  # A game was played: the score comes first, and OK ends the program.
  score=$(e2e_wait_window 10 '^Score$') || e2e_fail "$name: no score window at quit"
  e2e_activate "$score"
  e2e_key Return
  e2e_wait_exit 10 || e2e_fail "$name: still running after Ctrl+Q"
  [ "$E2E_EXIT" = 0 ] || e2e_fail "$name: exit code $E2E_EXIT"
  if grep -Ei "could not be loaded|unhandled" "$E2E_WORK/log"; then e2e_fail "$name: an error at start-up"; fi
  ok "$name: main window, help in French, a game played, clean quit"
}

play deb "$root/usr/bin/zumblo"

# --- the portable archive ------------------------------------------------
portable=$work/somewhere/else
mkdir -p "$portable"
tar -xJf "$archive" -C "$portable"
tops=("$portable"/*)
[ ${#tops[@]} = 1 ] && [ -d "${tops[0]}" ] || e2e_fail "the archive does not hold one top folder"
top=${tops[0]}
[ -x "$top/zumblo" ] || e2e_fail "no zumblo in the archive's folder"
for f in "${media[@]}"; do
  [ -s "$top/resources/$f" ] || e2e_fail "resources/$f missing from the archive"
done
if [ -d "$root/usr/lib/zumblo/Sparkle.framework" ]; then
  diff -r "$root/usr/lib/zumblo/Sparkle.framework" "$top/Sparkle.framework" || e2e_fail "the archive's Sparkle.framework differs from the package's"
fi
ok "portable archive: $(basename "$top")/ with zumblo and resources/"
play portable "$top/zumblo"
echo PASS

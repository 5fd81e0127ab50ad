#!/usr/bin/env bash
# Checks what tools/package.sh made, as a user would meet it:
#  - the .deb's files: layout, media, icons, desktop entry, metainfo, manual;
#  - extracted into a temporary root (dpkg -x), its usr/bin/zumblo prints
#    --version with no display, and starts under Xvfb with a window manager,
#    finds its media and language table, plays, and quits cleanly;
#  - the portable archive, unpacked elsewhere, does the same.
# Usage: check-package.sh DEB ARCHIVE
# Screenshots go to $ZUMBLO_SHOTS when it is set. Displays are taken from
# $ZUMBLO_DISPLAYS ("first last", 200 240 unless given).
set -euo pipefail
deb=$(realpath "${1:?usage: check-package.sh DEB ARCHIVE}")
archive=$(realpath "${2:?usage: check-package.sh DEB ARCHIVE}")

app_id=example.orlentis.Zumblo
media=("A Dog.jpg" "Frelon_64x86.png" "Gun.png" "Icon128.jpg" "Ciel.jpg"
  "Explosion_256x256.png" "explosion.mp3" "bee.mp3" "machine_gun_1.mp3" "AutoLangage.txt")

work=$(mktemp -d)
pids=()
cleanup() {
  # The game first, the display last.
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null || true; sleep 0.2; done
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }
ok() { echo "ok: $*"; }

# --- the package's files -------------------------------------------------
root=$work/root
dpkg -x "$deb" "$root"
[ "$(readlink "$root/usr/bin/zumblo")" = ../lib/zumblo/zumblo ] || fail "usr/bin/zumblo is not a link to ../lib/zumblo/zumblo"
[ -x "$root/usr/lib/zumblo/zumblo" ] || fail "no usr/lib/zumblo/zumblo"
for f in "${media[@]}"; do
  [ -s "$root/usr/share/zumblo/$f" ] || fail "usr/share/zumblo/$f missing"
done
for size in 16 22 24 32 48 64 128 256 512; do
  icon=$root/usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png
  [ "$(identify -format '%wx%h' "$icon" 2>/dev/null)" = "${size}x${size}" ] || fail "icon $size missing or of the wrong size"
done
desktop-file-validate "$root/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" >"$work/appstream.log" \
  || { cat "$work/appstream.log"; fail "metainfo"; }
zcat "$root/usr/share/man/man6/zumblo.6.gz" | groff -man -Tutf8 -ww -z 2>"$work/man.log"
[ ! -s "$work/man.log" ] || { cat "$work/man.log"; fail "manual page"; }
[ -s "$root/usr/share/doc/zumblo/copyright" ] || fail "no copyright file"
ok "package files: layout, media, icons, desktop entry, metainfo and manual"

# --- --version with no display -------------------------------------------
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/zumblo" --version) \
  || fail "--version failed without a display"
[[ $version =~ ^Zumblo\ [0-9]+\.[0-9]+\.[0-9]+\ \(Build\ [0-9]+\)$ ]] || fail "--version printed '$version'"
ok "--version without a display: $version"

# --- the game under Xvfb -------------------------------------------------
read -r first last <<<"${ZUMBLO_DISPLAYS:-200 240}"
display=""
for n in $(seq "$first" "$last"); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || fail "no free display between :$first and :$last"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
pids+=($!)
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"
openbox >/dev/null 2>&1 &
pids+=($!)

# Waits up to $1 seconds for a viewable window whose name matches $2, while $3 runs.
wait_window() {
  local w
  for _ in $(seq $(($1 * 10))); do
    for w in $(xdotool search --onlyvisible --name "$2" 2>/dev/null); do echo "$w"; return 0; done
    kill -0 "$3" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Starts the game as a new French-speaking user, plays a moment and quits.
play() {
  local name=$1 binary=$2 home=$work/home-$1 log=$work/$1.log pid mw score code
  mkdir -p -m 700 "$home"
  HOME=$home XDG_CONFIG_HOME=$home/.config XDG_RUNTIME_DIR=$home \
    LANG=fr_FR.UTF-8 LANGUAGE=fr LC_ALL=fr_FR.UTF-8 SDL_AUDIODRIVER=dummy \
    "$binary" >"$log" 2>&1 &
  pid=$!
  pids+=("$pid")
  mw=$(wait_window 20 '^Zumblo  Version [0-9.]+ \(Build [0-9]+\)$' "$pid") \
    || { cat "$log"; fail "$name: no main window"; }
  # The help comes three seconds in, titled in the language the table gave.
  wait_window 15 '^Aide$' "$pid" >/dev/null || { cat "$log"; fail "$name: no help window titled Aide"; }
  xdotool windowactivate --sync "$mw" >/dev/null 2>&1 || true
  xdotool key g
  sleep 0.5
  xdotool key f
  sleep 0.7
  if [ -n "${ZUMBLO_SHOTS:-}" ]; then
    mkdir -p "$ZUMBLO_SHOTS"
    import -window root "$ZUMBLO_SHOTS/$name.png"
  fi
  xdotool windowactivate --sync "$mw" >/dev/null 2>&1 || true
  xdotool key ctrl+q
  # A game was played: the score comes first, and OK ends the program.
  score=$(wait_window 10 '^Score$' "$pid") || { cat "$log"; fail "$name: no score window at quit"; }
  xdotool windowactivate --sync "$score" >/dev/null 2>&1 || true
  xdotool key Return
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && { cat "$log"; fail "$name: still running after Ctrl+Q"; }
  code=0
  wait "$pid" || code=$?
  [ "$code" = 0 ] || { cat "$log"; fail "$name: exit code $code"; }
  if grep -Ei "could not be loaded|unhandled" "$log"; then fail "$name: an error at start-up"; fi
  ok "$name: main window, help in French, a game played, clean quit"
}

play deb "$root/usr/bin/zumblo"

# --- the portable archive ------------------------------------------------
portable=$work/somewhere/else
mkdir -p "$portable"
tar -xJf "$archive" -C "$portable"
tops=("$portable"/*)
[ ${#tops[@]} = 1 ] && [ -d "${tops[0]}" ] || fail "the archive does not hold one top folder"
top=${tops[0]}
[ -x "$top/zumblo" ] || fail "no zumblo in the archive's folder"
for f in "${media[@]}"; do
  [ -s "$top/resources/$f" ] || fail "resources/$f missing from the archive"
done
if [ -d "$root/usr/lib/zumblo/Sparkle.framework" ]; then
  diff -r "$root/usr/lib/zumblo/Sparkle.framework" "$top/Sparkle.framework" || fail "the archive's Sparkle.framework differs from the package's"
fi
ok "portable archive: $(basename "$top")/ with zumblo and resources/"
play portable "$top/zumblo"
echo PASS

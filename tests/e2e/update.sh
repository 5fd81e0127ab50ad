#!/usr/bin/env bash
# A copy of the build as a portable folder, checking at start against a signed
# feed on loopback. Refused first, with the folder left as it was: a release
# whose program reports another version than the feed, an update while the
# folder holds a file of the user's, an update while the folder that holds the
# game's is sticky and writable by all (as /tmp; a leftover another user
# planted there survives), a signed feed older than one already seen, and a
# signed feed dated 2099 (which tools/appcast.sh refuses to write). Then the
# update window comes up at once over hostile notes (tables nested 22 deep),
# Return installs, the signed archive is downloaded, verified and swapped in,
# and the new executable starts.
set -uo pipefail
binary=${1:?usage: update.sh path/to/zumblo}
build=$(dirname "$(readlink -f "$binary")")

source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/../../tools/appcast.sh"
work=$E2E_WORK

# The release key of this run only.
openssl genpkey -algorithm ed25519 -out "$work/key.pem" 2>/dev/null || e2e_fail "no key"
pubkey=$(openssl pkey -in "$work/key.pem" -pubout -outform DER | tail -c 32 | base64)

# The running copy: executable, resources/ and Sparkle.framework/ side by side.
app="$work/apps/zumblo-1.0.0"
mkdir -p "$app/Sparkle.framework"
cp "$binary" "$app/zumblo"
cp -r "$build/resources" "$app/resources"

# A release: a stand-in executable that tells its version (with no display,
# as the updater asks) and otherwise reports it ran. Signed as the release
# tools sign: Ed25519 over the whole file, base64.
make_release() { # ARCHIVE-NAME REPORTED-VERSION
  local new="$work/release/$1/zumblo-1.1.0"
  mkdir -p "$new/resources" "$new/Sparkle.framework" "$work/www"
  cat >"$new/zumblo" <<SCRIPT
#!/bin/sh
if [ "\$1" = --version ]; then
  [ -z "\$DISPLAY\$WAYLAND_DISPLAY" ] || { echo "asked for its version with a display" >"$work/version-with-display"; exit 1; }
  echo "Zumblo $2 (Build 1)"; exit 0
fi
echo "new version started from \$(dirname "\$0")" >"$work/started"
SCRIPT
  chmod 755 "$new/zumblo"
  echo "release $2" >"$new/resources/NEWS"
  cp "$build/Sparkle.framework/Settings.ini" "$new/Sparkle.framework/"
  tar -C "$work/release/$1" -cJf "$work/www/$1.tar.xz" zumblo-1.1.0
  openssl pkeyutl -sign -rawin -inkey "$work/key.pem" -in "$work/www/$1.tar.xz" | base64 -w0
}
signature=$(make_release zumblo-1.1.0 1.1.0)
old_signature=$(make_release old-as-1.1.0 0.9.0)

python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$work/www" >"$work/server.log" 2>&1 &
E2E_OTHERS+=($!)
port=""
for _ in $(seq 50); do
  port=$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$work/server.log" | head -1)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || e2e_fail "no loopback server"

# The feed announces 1.1.0; ARCHIVE-NAME is what it points at. Built now,
# unless APPCAST_BUILD_DATE says otherwise.
notes="<p>Faster <b>hornets</b> & \"more\".</p>"
serve_feed() {
  local sig=$signature
  [ "$1" = zumblo-1.1.0 ] || sig=$old_signature
  appcast_entry 1.1.0 "$notes" "http://127.0.0.1:$port/$1.tar.xz" \
    "$work/www/$1.tar.xz" "$sig" "$work/key.pem" >"$work/www/appcast.xml" || e2e_fail "the feed could not be signed"
}
printf '[Updates]\nFeedURL=http://127.0.0.1:%s/appcast.xml\nPublicEDKey=%s\nRequireSignedFeed=true\n' "$port" "$pubkey" >"$app/Sparkle.framework/Settings.ini"

# Started through a link, as bin/zumblo is: the updater finds its folder beside the real file.
mkdir -p "$work/bin"
ln -s "$app/zumblo" "$work/bin/zumblo"

# A user who asked for the check at start.
mkdir -p "$work/home/.config/Orlentis"
printf 'PrefsVersion\n5\nRef Length\n135.00000\nUnits\n0\nLangage\n0\nOrientation\n1\nOld MW position\n40\n0\nNbrRecents\n0\n-1\nCheckAtStart\ntrue\n0\n5\n' \
  >"$work/home/.config/Orlentis/MacPrefsZumblo.txt"

# Everything in the folder, with each file's checksum.
snapshot() { (cd "$work/apps" && find . -printf '%p %y %m\n' | sort && find . -type f -exec sha256sum {} + | sort); }

e2e_start_display

# The updater's windows share one title ("Checking for updates…" comes and
# goes before the update window): the one that stays up.
wait_updater_window() {
  local w
  for _ in $(seq 60); do
    w=$(e2e_wait_window "$E2E_START_WAIT" '^Software Update$') || return 1
    sleep 1
    if e2e_viewable "$w"; then echo "$w"; return 0; fi
  done
  return 1
}

# Starts the game, waits for its update window and presses Install Update.
# Start-up ends three seconds in: the splash screen goes, the main window is
# brought to the front and the help opens. The updater's windows may come
# before that; keys typed into them, here and below, wait for it
# (e2e_wait_started), or they could reach the main window instead.
start_and_install() {
  e2e_start_game "$work/bin/zumblo" en_US.UTF-8
  alert=$(wait_updater_window) || e2e_fail "no update window"
  echo "update window $alert"
  e2e_wait_started Help
  e2e_activate "$alert"
  e2e_key Return
  e2e_wait_gone 10 "$alert" || e2e_fail "the update window stayed"
}

# Waits for the log line $2 and the message box that follows it, shows it as
# $1.png, closes it and the game.
refused() {
  local box
  for _ in $(seq 600); do grep -q "$2" "$work/log" && break; sleep 0.1; done
  grep -q "$2" "$work/log" || e2e_fail "no '$2' in the log"
  box=$(wait_updater_window) || e2e_fail "no message after Install ($1)"
  e2e_wait_started Help
  e2e_shot "$1"
  e2e_activate "$box"
  e2e_key Escape
  e2e_wait_gone 10 "$box" || e2e_fail "the message stayed"
  kill "$E2E_PID" 2>/dev/null
  e2e_wait_exit 30 || e2e_fail "the game did not end"
}

# 1. A properly signed old release offered as 1.1.0: its program says 0.9.0.
serve_feed old-as-1.1.0
before=$(snapshot)
start_and_install
refused refused-version "refused: the release reports version 0.9.0"
[ "$(snapshot)" = "$before" ] || e2e_fail "the folder changed although the release was refused"
[ ! -e "$work/started" ] || e2e_fail "the refused release was started"
[ -z "$(ls -A "$work/home/.cache/Orlentis/Zumblo/updates" 2>/dev/null)" ] || e2e_fail "the refused download was kept"

# 2. The right release, but the folder holds a file of the user's.
serve_feed zumblo-1.1.0
echo "my own notes" >"$app/notes.txt"
before=$(snapshot)
start_and_install
refused refused-folder "kept the verified file"
[ "$(snapshot)" = "$before" ] || e2e_fail "the folder changed although it holds the user's file"
[ "$(cat "$app/notes.txt")" = "my own notes" ] || e2e_fail "the user's file changed"
[ ! -e "$work/started" ] || e2e_fail "a release was started"
rm "$app/notes.txt" "$work/home/.cache/Orlentis/Zumblo/updates/"*

# 3. The folder holding the game's is sticky and writable by all, as /tmp, and
# another user planted there what looks like the updater's leftover.
chmod 1777 "$work/apps"
planted="$work/apps/.zumblo-1.0.0-update-AAAAAA"
mkdir -p "$planted/d"
echo "theirs" >"$planted/d/file"
chown -R 65534:65534 "$planted"
before=$(snapshot)
start_and_install
refused refused-shared "kept the verified file"
grep -q "can be changed by other users" "$work/log" || e2e_fail "no reason given for the shared folder"
[ "$(snapshot)" = "$before" ] || e2e_fail "the folder changed although its parent is shared"
[ "$(cat "$planted/d/file")" = "theirs" ] || e2e_fail "the planted leftover was touched"
[ ! -e "$work/started" ] || e2e_fail "a release was started"
ls "$work/home/.cache/Orlentis/Zumblo/updates/zumblo-1.1.0.tar.xz" >/dev/null || e2e_fail "the verified archive was not kept"
rm -rf "$planted" "$work/home/.cache/Orlentis/Zumblo/updates/"*
chmod 755 "$work/apps"

# 4. A signed feed older than the ones already accepted: a replay.
APPCAST_BUILD_DATE="Tue, 02 Jan 2024 10:00:00 +0000" serve_feed zumblo-1.1.0
before=$(snapshot)
e2e_start_game "$work/bin/zumblo" en_US.UTF-8
refused refused-older "signed feed built 2024-01-02"
[ "$(snapshot)" = "$before" ] || e2e_fail "the folder changed although the feed was refused"

# 5. A signed feed dated 2099: the release tool refuses to write it, and the
# game refuses it (signed by hand here) without keeping its date.
future="Thu, 31 Dec 2099 23:59:59 +0000"
if APPCAST_BUILD_DATE=$future appcast_entry 1.1.0 "$notes" "http://127.0.0.1:$port/zumblo-1.1.0.tar.xz" \
  "$work/www/zumblo-1.1.0.tar.xz" "$signature" "$work/key.pem" >/dev/null 2>"$work/appcast.err"; then
  e2e_fail "tools/appcast.sh wrote a feed dated $future"
fi
grep -q "more than a day ahead" "$work/appcast.err" || e2e_fail "tools/appcast.sh did not say why: $(cat "$work/appcast.err")"
APPCAST_BUILD_DATE=$future appcast_xml 1.1.0 "$notes" "http://127.0.0.1:$port/zumblo-1.1.0.tar.xz" \
  "$work/www/zumblo-1.1.0.tar.xz" "$signature" >"$work/future.xml"
appcast_sign "$work/future.xml" "$work/key.pem" >"$work/www/appcast.xml" || e2e_fail "the 2099 feed could not be signed"
before=$(snapshot)
e2e_start_game "$work/bin/zumblo" en_US.UTF-8
refused refused-future "feed dated 2099-12-31T23:59:59Z, in the future: refused"
[ "$(snapshot)" = "$before" ] || e2e_fail "the folder changed although the feed was refused"
! grep -q 4102444799 "$work/home/.config/Orlentis/ZumbloUpdates.ini" || e2e_fail "the date of 2099 was kept"

# 6. The legitimate feed that follows is accepted, its notes hostile: tables
# nested 22 deep, which Qt would lay out for over a minute. The update window
# comes at once, and the same release goes into the game's own folder.
notes=$(printf '<table><tr><td>%.0s' $(seq 22))"Faster hornets."$(printf '</td></tr></table>%.0s' $(seq 22))
serve_feed zumblo-1.1.0
started_at=$(date +%s)
e2e_start_game "$work/bin/zumblo" en_US.UTF-8
alert=$(wait_updater_window) || e2e_fail "no update window"
waited=$(( $(date +%s) - started_at ))
echo "update window $alert after ${waited} s"
e2e_shot hostile-notes
# Far from the minute the notes took to lay out, whatever the machine's load.
(( waited < 20 )) || e2e_fail "the update window took ${waited} s over hostile notes"
e2e_wait_started Help

# Return presses the default button, Install Update.
e2e_activate "$alert"
e2e_key Return

for _ in $(seq 300); do [ -f "$work/started" ] && break; sleep 0.1; done
[ -f "$work/started" ] || e2e_fail "the new version did not start"
cat "$work/started"
grep -q "from $app\$" "$work/started" || e2e_fail "started from elsewhere"
e2e_wait_exit 10 || e2e_fail "the old version is still running"
[ "$E2E_EXIT" = 0 ] || e2e_fail "exit code $E2E_EXIT"

[ "$(cat "$app/resources/NEWS" 2>/dev/null)" = "release 1.1.0" ] || e2e_fail "the folder holds no new release"
leftovers=$(ls -A "$work/apps" | grep -v '^zumblo-1.0.0$')
[ -z "$leftovers" ] || e2e_fail "left beside the folder: $leftovers"
for line in didFinishLoadingAppcast didFindValidUpdate "Version: 1.1.0" willInstallUpdate; do
  grep -q "$line" "$work/log" || e2e_fail "no '$line' in the debug log"
done
[ -z "$(ls -A "$work/home/.cache/Orlentis/Zumblo/updates" 2>/dev/null)" ] || e2e_fail "the download was left in the cache"
[ ! -e "$work/version-with-display" ] || e2e_fail "the updater asked the new program's version with a display"
echo "PASS"

#!/usr/bin/env bash
# A copy of the build as a portable folder, checking at start against a feed on
# loopback: the update window comes up, Return installs, the signed archive is
# downloaded, verified and swapped in, and the new executable starts.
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

# The new release: a stand-in executable that reports it ran.
new="$work/release/zumblo-1.1.0"
mkdir -p "$new/resources" "$new/Sparkle.framework"
cat >"$new/zumblo" <<SCRIPT
#!/bin/sh
echo "new version started from \$(dirname "\$0")" >"$work/started"
SCRIPT
chmod 755 "$new/zumblo"
echo "release 1.1.0" >"$new/resources/NEWS"
cp "$build/Sparkle.framework/Settings.ini" "$new/Sparkle.framework/"
mkdir -p "$work/www"
tar -C "$work/release" -cJf "$work/www/zumblo-1.1.0.tar.xz" zumblo-1.1.0
# Signed as the release tools sign: Ed25519 over the whole file, base64.
signature=$(openssl pkeyutl -sign -rawin -inkey "$work/key.pem" -in "$work/www/zumblo-1.1.0.tar.xz" | base64 -w0)

python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$work/www" >"$work/server.log" 2>&1 &
E2E_OTHERS+=($!)
port=""
for _ in $(seq 50); do
  port=$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$work/server.log" | head -1)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || e2e_fail "no loopback server"

appcast_entry 1.1.0 "Faster hornets." "http://127.0.0.1:$port/zumblo-1.1.0.tar.xz" \
  "$work/www/zumblo-1.1.0.tar.xz" "$signature" >"$work/www/appcast.xml"
printf '[Updates]\nFeedURL=http://127.0.0.1:%s/appcast.xml\nPublicEDKey=%s\n' "$port" "$pubkey" >"$app/Sparkle.framework/Settings.ini"

# Started through a link, as bin/zumblo is: the updater finds its folder beside the real file.
mkdir -p "$work/bin"
ln -s "$app/zumblo" "$work/bin/zumblo"

# A user who asked for the check at start.
mkdir -p "$work/home/.config/Orlentis"
printf 'PrefsVersion\n5\nRef Length\n135.00000\nUnits\n0\nLangage\n0\nOrientation\n1\nOld MW position\n40\n0\nNbrRecents\n0\n-1\nCheckAtStart\ntrue\n0\n5\n' \
  >"$work/home/.config/Orlentis/MacPrefsZumblo.txt"

e2e_start_display
e2e_start_game "$work/bin/zumblo" en_US.UTF-8

alert=$(e2e_wait_window 20 '^Software Update$') || e2e_fail "no update window"
echo "update window $alert"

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
echo "PASS"

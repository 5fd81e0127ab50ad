#!/usr/bin/env bash
# A copy of the build as a portable folder, checking at start against a feed on
# loopback: the update window comes up, Return installs, the signed archive is
# downloaded, verified and swapped in, and the new executable starts.
set -uo pipefail
binary=${1:?usage: update.sh path/to/zumblo}
build=$(dirname "$(readlink -f "$binary")")

work=$(mktemp -d)
pid="" server="" xvfb=""
trap 'kill $pid $server $xvfb 2>/dev/null; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; [ -f "$work/log" ] && cat "$work/log"; exit 1; }

# The release key of this run only.
openssl genpkey -algorithm ed25519 -out "$work/key.pem" 2>/dev/null || fail "no key"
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
length=$(stat -c %s "$work/www/zumblo-1.1.0.tar.xz")

python3 -u -m http.server 0 --bind 127.0.0.1 --directory "$work/www" >"$work/server.log" 2>&1 &
server=$!
port=""
for _ in $(seq 50); do
  port=$(sed -n 's/.*port \([0-9]*\).*/\1/p' "$work/server.log" | head -1)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || fail "no loopback server"

cat >"$work/www/appcast.xml" <<XML
<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle">
  <channel>
    <title>Zumblo</title>
    <item>
      <title>Zumblo 1.1.0</title>
      <pubDate>Sat, 12 Dec 2026 10:00:00 +0000</pubDate>
      <sparkle:version>1.1.0</sparkle:version>
      <description>Faster hornets.</description>
      <enclosure url="http://127.0.0.1:$port/zumblo-1.1.0.tar.xz" length="$length"
                 type="application/x-xz" sparkle:edSignature="$signature"/>
    </item>
  </channel>
</rss>
XML
printf '[Updates]\nFeedURL=http://127.0.0.1:%s/appcast.xml\nPublicEDKey=%s\n' "$port" "$pubkey" >"$app/Sparkle.framework/Settings.ini"

# Started through a link, as bin/zumblo is: the updater finds its folder beside the real file.
mkdir -p "$work/bin"
ln -s "$app/zumblo" "$work/bin/zumblo"

# A user who asked for the check at start.
mkdir -p "$work/home/.config/Orlentis"
printf 'PrefsVersion\n5\nRef Length\n135.00000\nUnits\n0\nLangage\n0\nOrientation\n1\nOld MW position\n40\n0\nNbrRecents\n0\n-1\nCheckAtStart\ntrue\n0\n5\n' \
  >"$work/home/.config/Orlentis/MacPrefsZumblo.txt"

display=""
for n in $(seq 181 220); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || fail "no free display"
Xvfb "$display" -screen 0 1280x800x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "Xvfb did not start"

HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache" XDG_RUNTIME_DIR="$work" \
  LANG=en_US.UTF-8 LANGUAGE=en LC_ALL=C.UTF-8 SDL_AUDIODRIVER=dummy \
  "$work/bin/zumblo" >"$work/log" 2>&1 &
pid=$!

alert=""
for _ in $(seq 200); do
  alert=$(xdotool search --onlyvisible --name '^Software Update$' 2>/dev/null | head -1)
  [ -n "$alert" ] && break
  kill -0 "$pid" 2>/dev/null || fail "the game ended"
  sleep 0.1
done
[ -n "$alert" ] || fail "no update window"
echo "update window $alert"

# Return presses the default button, Install Update.
xdotool windowfocus --sync "$alert"
xdotool key Return

for _ in $(seq 300); do [ -f "$work/started" ] && break; sleep 0.1; done
[ -f "$work/started" ] || fail "the new version did not start"
cat "$work/started"
grep -q "from $app\$" "$work/started" || fail "started from elsewhere"
for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the old version is still running"
wait "$pid"; code=$?
pid=""
[ "$code" = 0 ] || fail "exit code $code"

[ "$(cat "$app/resources/NEWS" 2>/dev/null)" = "release 1.1.0" ] || fail "the folder holds no new release"
leftovers=$(ls -A "$work/apps" | grep -v '^zumblo-1.0.0$')
[ -z "$leftovers" ] || fail "left beside the folder: $leftovers"
for line in didFinishLoadingAppcast didFindValidUpdate "Version: 1.1.0" willInstallUpdate; do
  grep -q "$line" "$work/log" || fail "no '$line' in the debug log"
done
[ -z "$(ls -A "$work/home/.cache/Orlentis/Zumblo/updates" 2>/dev/null)" ] || fail "the download was left in the cache"
echo "PASS"

# The update feed's entry for one release archive, as the updater reads it.
# Shared by tools/package.sh, which publishes it, and tests/e2e/update.sh,
# which serves one to the game. Source it, then:
#   appcast_entry VERSION DESCRIPTION URL ARCHIVE SIGNATURE KEY >appcast.xml
# SIGNATURE is the base64 Ed25519 signature of the whole ARCHIVE; KEY is the
# release's Ed25519 private key (PEM), which also signs the feed itself: a
# comment after the root element carries the signature of the bytes before it.
# The channel's lastBuildDate (RFC 822, now unless APPCAST_BUILD_DATE gives
# one) is among the signed bytes: the updater refuses a signed feed older than
# one it has already accepted, and any feed dated more than a day after its
# clock. appcast_entry refuses to write such a date.

appcast_escape() {
  local s=$1
  # Quoted: bash 5.2 reads a bare & in the replacement as the matched text.
  s=${s//&/'&amp;'}; s=${s//</'&lt;'}; s=${s//>/'&gt;'}; s=${s//\"/'&quot;'}
  printf '%s' "$s"
}

# Fails, saying why, when DATE cannot be read or lies more than a day ahead
# of this computer's clock: a feed so dated would be refused by every game.
appcast_check_date() {
  local when
  when=$(LC_ALL=C date -d "$1" +%s 2>/dev/null) || { echo "appcast: cannot read the date '$1'" >&2; return 1; }
  if (( when > $(date +%s) + 86400 )); then
    echo "appcast: '$1' is more than a day ahead of this computer's clock: refused" >&2
    return 1
  fi
}

appcast_entry() {
  local key=${6:?appcast_entry: the signing key is missing} feed
  if [ -n "${APPCAST_BUILD_DATE:-}" ]; then
    appcast_check_date "$APPCAST_BUILD_DATE" || return 1
  fi
  feed=$(mktemp) || return 1
  appcast_xml "$@" >"$feed" && appcast_sign "$feed" "$key"
  local status=$?
  rm -f "$feed"
  return $status
}

# Prints FILE followed by the signature comment over all of its bytes.
appcast_sign() {
  local length signature
  length=$(stat -c %s "$1") || return 1
  signature=$(openssl pkeyutl -sign -rawin -inkey "$2" -in "$1" | base64 -w0) || return 1
  [ -n "$signature" ] || return 1
  cat "$1"
  printf '<!-- sparkle-signatures:\nedSignature: %s\nlength: %s\n-->\n' "$signature" "$length"
}

appcast_xml() {
  local version=$1 description url length
  description=$(appcast_escape "$2")
  url=$(appcast_escape "$3")
  length=$(stat -c %s "$4")
  cat <<XML
<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle">
  <channel>
    <title>Zumblo</title>
    <lastBuildDate>${APPCAST_BUILD_DATE:-$(LC_ALL=C date -u -R)}</lastBuildDate>
    <item>
      <title>Zumblo $version</title>
      <pubDate>$(LC_ALL=C date -u -R)</pubDate>
      <sparkle:version>$version</sparkle:version>
      <sparkle:shortVersionString>$version</sparkle:shortVersionString>
      <description>$description</description>
      <enclosure url="$url" length="$length" type="application/x-xz" sparkle:os="linux" sparkle:edSignature="$5"/>
    </item>
  </channel>
</rss>
XML
}

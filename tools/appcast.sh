# The update feed's entry for one release archive, as the updater reads it.
# Shared by tools/package.sh, which publishes it, and tests/e2e/update.sh,
# which serves one to the game. Source it, then:
#   appcast_entry VERSION DESCRIPTION URL ARCHIVE SIGNATURE >appcast.xml
# SIGNATURE is the base64 Ed25519 signature of the whole ARCHIVE.

appcast_escape() {
  local s=$1
  s=${s//&/&amp;}; s=${s//</&lt;}; s=${s//>/&gt;}; s=${s//\"/&quot;}
  printf '%s' "$s"
}

appcast_entry() {
  local version=$1 description url length
  description=$(appcast_escape "$2")
  url=$(appcast_escape "$3")
  length=$(stat -c %s "$4")
  cat <<XML
<?xml version="1.0" encoding="utf-8"?>
<rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle">
  <channel>
    <title>Zumblo</title>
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

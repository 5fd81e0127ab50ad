#!/usr/bin/env bash
# Makes the release files in dist/:
#   zumblo_<version>-1_amd64.deb              the Debian package (CPack), checked by lintian
#   zumblo-<version>-linux-x86_64.tar.xz     the portable archive: one folder with the
#                                            executable, resources/ and Sparkle.framework/
#   appcast.xml                              the update feed's entry for the archive, signed
#                                            with the Ed25519 key at $ZUMBLO_SIGNING_KEY
# Usage: package.sh [--preset NAME]   (a CMakePresets.json build: release, in
#        build-release/, unless told; CI passes default, the tree its tests just built)
# The archive's layout is the install component "portable" (packaging/CMakeLists.txt).
# Both files are reproducible: the same sources give the same bytes from a clean
# clone at any path, at any time (tools/check-reproducible.sh checks it).
# Environment: ZUMBLO_SIGNING_KEY  path of the release's private key (PEM); without it
#                                  there is no appcast entry
#              ZUMBLO_DOWNLOAD_URL where the archive will be published
#              SOURCE_DATE_EPOCH   the one time written in the files (seconds since
#                                  1970); the last commit's time unless set
set -euo pipefail
cd "$(dirname "$0")/.."
# The files' modes are the install rules', whatever the builder's umask.
umask 022

preset=release
while [ $# -gt 0 ]; do
  case $1 in
    --preset) preset=${2:?--preset needs a name}; shift 2 ;;
    *) echo "usage: package.sh [--preset NAME]" >&2; exit 2 ;;
  esac
done

bash tools/install-deps.sh --packaging

# Every time the build, rcc and CPack write is this one, so that a rebuild
# gives the same bytes. Outside a git checkout (a source tarball), the newest
# changelog entry's date, as Debian's own builds take it.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  if git rev-parse --git-dir >/dev/null 2>&1; then
    SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
  else
    SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l packaging/changelog.Debian -STimestamp)
  fi
fi
[[ $SOURCE_DATE_EPOCH =~ ^[0-9]+$ ]] || { echo "SOURCE_DATE_EPOCH is not a number of seconds: '$SOURCE_DATE_EPOCH'" >&2; exit 1; }
export SOURCE_DATE_EPOCH
echo "SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH ($(date -u -d "@$SOURCE_DATE_EPOCH" '+%F %T UTC'))"

build=$(bash tools/configure.sh "$preset" | sed -n 's/^-- Build files have been written to: //p')
[ -d "$build" ] || { echo "cmake --preset $preset named no build folder" >&2; exit 1; }
# rcc writes SOURCE_DATE_EPOCH as its files' time, but a tree built before
# (without it, or with another commit's) keeps its older output: made again.
stamp=$build/source-date-epoch
if [ "$(cat "$stamp" 2>/dev/null)" != "$SOURCE_DATE_EPOCH" ]; then
  find "$build" -path '*/.rcc/qrc_*.cpp' -delete
  echo "$SOURCE_DATE_EPOCH" >"$stamp"
fi
cmake --build --preset "$preset" -j"$(nproc)"

cache_value() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
version=$(cache_value CMAKE_PROJECT_VERSION)
build_number=$(cache_value ZUMBLO_BUILD_NUMBER)
dist=$PWD/dist
mkdir -p "$dist"
# Only this run's files: a stale one would be taken for this version's.
rm -f "$dist"/zumblo_*.deb "$dist"/zumblo-*.tar.xz "$dist/appcast.xml"

# The Debian package and the portable archive, from the install rules. CPack
# stamps every file, the ar members and the gzip headers with SOURCE_DATE_EPOCH.
cpack --preset "$preset" >/dev/null
rm -rf "$dist/_CPack_Packages"
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

# --- the Debian package --------------------------------------------------
deb=$(ls "$dist"/zumblo_"$version"-*_amd64.deb)
echo "== $deb"
echo "-- lintian"
lintian "$deb"
echo "-- desktop-file-validate, appstreamcli validate --no-net"
desktop-file-validate packaging/example.orlentis.Zumblo.desktop
appstreamcli validate --no-net packaging/example.orlentis.Zumblo.metainfo.xml

# --- the portable archive ------------------------------------------------
archive=$(ls "$dist"/zumblo-"$version"-linux-*.tar.xz)
name=$(basename "$archive" .tar.xz)
# CPack lists the archive's entries in the order the staging folder gives them,
# which differs between file systems, and with the builder as their owner:
# written again with sorted names, owned by root, no time later than
# SOURCE_DATE_EPOCH, and compressed by single-threaded xz (threads split the
# stream), whose header holds no time.
mkdir "$stage/portable"
tar -xJpf "$archive" -C "$stage/portable"
[ -d "$stage/portable/$name" ] || { echo "$archive does not hold $name/" >&2; exit 1; }
LC_ALL=C tar -C "$stage/portable" --sort=name --format=gnu --owner=0 --group=0 --numeric-owner \
    --mtime="@$SOURCE_DATE_EPOCH" --clamp-mtime -cf - "$name" | xz -T1 -c >"$stage/$name.tar.xz"
mv "$stage/$name.tar.xz" "$archive"
[ -f "$build/Sparkle.framework/Settings.ini" ] \
  || echo "note: $build has no Sparkle.framework: the archive goes without the update settings"
echo "== $archive"

# --- the appcast entry ---------------------------------------------------
if [ -z "${ZUMBLO_SIGNING_KEY:-}" ]; then
  echo "ZUMBLO_SIGNING_KEY is not set: no appcast entry made (point it at the release's Ed25519 private key to sign the archive)"
  exit 0
fi
[ -r "$ZUMBLO_SIGNING_KEY" ] || { echo "ZUMBLO_SIGNING_KEY: cannot read $ZUMBLO_SIGNING_KEY" >&2; exit 1; }
signature=$(openssl pkeyutl -sign -rawin -inkey "$ZUMBLO_SIGNING_KEY" -in "$archive" | base64 -w0)
# The public half, raw and base64, as the updater holds it.
public_key=$(openssl pkey -in "$ZUMBLO_SIGNING_KEY" -pubout -outform DER | tail -c 32 | base64 -w0)
openssl pkey -in "$ZUMBLO_SIGNING_KEY" -pubout -out "$stage/public.pem"
base64 -d <<<"$signature" >"$stage/signature"
openssl pkeyutl -verify -rawin -pubin -inkey "$stage/public.pem" -in "$archive" -sigfile "$stage/signature" >/dev/null \
  || { echo "the signature does not verify" >&2; exit 1; }
trusted=$(cache_value ZUMBLO_UPDATE_PUBLIC_KEY)
if [ -n "$trusted" ] && [ "$trusted" != "$public_key" ]; then
  echo "ZUMBLO_SIGNING_KEY is not the key this build trusts (ZUMBLO_UPDATE_PUBLIC_KEY): its updates would be refused" >&2
  exit 1
fi
url=${ZUMBLO_DOWNLOAD_URL:-https://www.orlentis.example/zumblo/}
url=${url%/}/$name.tar.xz
source tools/appcast.sh
appcast_entry "$version" "Zumblo $version (Build $build_number) for Linux." "$url" "$archive" "$signature" "$ZUMBLO_SIGNING_KEY" >"$dist/appcast.xml" \
  || { echo "the feed could not be signed" >&2; exit 1; }
echo "== $dist/appcast.xml (signed with the key whose public half is $public_key)"

#!/usr/bin/env bash
# Checks that the release files are reproducible: makes them twice with
# tools/package.sh, from two clean clones of this checkout's commit (or the
# one named), one at a short path and one at a deeper path, the second build
# starting at least a minute after the first, under another time zone and
# umask; then compares the sha256 of the .deb and of the portable archive. When they differ, shows how:
# diffoscope when it is installed, otherwise the members that differ.
# Both builds compile everything (no compiler cache): a cached object would hide
# a difference. It takes two release builds, so CI does not run it.
# Usage: check-reproducible.sh [--commit REV] [--preset NAME] [--keep]
#   --commit  the commit to build, a release's for instance (HEAD unless told)
#   --preset  the CMakePresets.json build to package (release unless told)
#   --keep    keep the clones and their files (kept anyway when they differ)
# Environment: SOURCE_DATE_EPOCH, when set, is passed on to both builds.
set -euo pipefail

preset=release keep=false revision=HEAD
while [ $# -gt 0 ]; do
  case $1 in
    --commit) revision=${2:?--commit needs a revision}; shift 2 ;;
    --preset) preset=${2:?--preset needs a name}; shift 2 ;;
    --keep) keep=true; shift ;;
    *) echo "usage: check-reproducible.sh [--commit REV] [--preset NAME] [--keep]" >&2; exit 2 ;;
  esac
done

source_tree=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
commit=$(git -C "$source_tree" rev-parse --verify "$revision^{commit}")
if [ "$revision" = HEAD ] && [ -n "$(git -C "$source_tree" status --porcelain --untracked-files=no)" ]; then
  echo "note: $source_tree has uncommitted changes; the clones build the commit $commit without them"
fi
echo "commit $commit"

work=$(mktemp -d "${TMPDIR:-/tmp}/zumblo-repro.XXXXXX")
finish() {
  if [ "$keep" = true ]; then echo "kept: $work"; else rm -rf "$work"; fi
}
trap finish EXIT
# Paths of different lengths and depths: a path that reached the files would
# change their bytes, and often their size.
clones=("$work/a" "$work/the/second/clone/sits/deeper/zumblo")

# Clones, then packages, in a time zone and under a umask of its own; prints
# the .deb's and the archive's sha256. The clone is made just before its build,
# so that its files' times are that late.
build() {
  local run=$1 clone=$2 zone=$3 mask=$4
  echo "== build $run in $clone, TZ=$zone, umask $mask ($(date -u '+%T UTC'))"
  (
    umask "$mask"
    mkdir -p "$(dirname "$clone")"
    git clone --quiet --no-checkout "$source_tree" "$clone"
    git -C "$clone" checkout --quiet --detach "$commit"
    cd "$clone"
    env -u ZUMBLO_SIGNING_KEY TZ="$zone" CCACHE_DISABLE=1 bash tools/package.sh --preset "$preset"
  ) >"$work/build-$run.log" 2>&1 \
    || { tail -n 40 "$work/build-$run.log"; echo "build $run failed: $work/build-$run.log" >&2; keep=true; exit 1; }
  grep '^SOURCE_DATE_EPOCH=' "$work/build-$run.log" || true
  (cd "$clone/dist" && sha256sum zumblo_*.deb zumblo-*.tar.xz)
}

start=$(date +%s)
build 1 "${clones[0]}" UTC 022
# A minute at least between the two starts: a time that reached the files
# would differ.
wait_for=$((start + 60 - $(date +%s)))
[ "$wait_for" -le 0 ] || sleep "$wait_for"
build 2 "${clones[1]}" Pacific/Kiritimati 002

# Lists an archive's members, one a line: type and mode, owner, size, time,
# name, and the sha256 of a file's contents; a .deb's ar members, then the
# members of each tar inside.
members() {
  local file=$1 dir
  dir=$(mktemp -d "$work/members.XXXXXX")
  case $file in
    *.deb)
      (cd "$dir" && ar x "$file")
      ar tv "$file" | sed 's/^/ar: /'
      for member in "$dir"/control.tar.* "$dir"/data.tar.*; do
        [ -e "$member" ] || continue
        echo "ar: $(basename "$member") sha256 $(sha256sum <"$member" | cut -d' ' -f1)"
        tar_members "$member" "$(basename "$member")"
      done ;;
    *) tar_members "$file" archive ;;
  esac
  rm -rf "$dir"
}
tar_members() {
  local tarball=$1 label=$2 dir
  dir=$(mktemp -d "$work/tar.XXXXXX")
  tar -xf "$tarball" -C "$dir"
  LC_ALL=C tar --full-time -tvf "$tarball" | sed "s|^|$label: |"
  (cd "$dir" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0r sha256sum | sed "s|^|$label: sha256 |")
  rm -rf "$dir"
}

status=0
for pattern in 'zumblo_*.deb' 'zumblo-*.tar.xz'; do
  files=()
  for clone in "${clones[@]}"; do
    files+=("$(compgen -G "$clone/dist/$pattern")")
  done
  name=$(basename "${files[0]}")
  sums=("$(sha256sum <"${files[0]}" | cut -d' ' -f1)" "$(sha256sum <"${files[1]}" | cut -d' ' -f1)")
  if [ "${sums[0]}" = "${sums[1]}" ]; then
    echo "same: $name ${sums[0]} in both builds"
    continue
  fi
  status=1 keep=true
  echo "DIFFERENT: $name ${sums[0]} (build 1) and ${sums[1]} (build 2)"
  if command -v diffoscope >/dev/null; then
    diffoscope "${files[@]}" || true
  else
    echo "(diffoscope is not installed: apt install diffoscope shows the bytes)"
    echo "members that differ (< build 1, > build 2):"
    diff <(members "${files[0]}") <(members "${files[1]}") | grep '^[<>]' || true
  fi
done
[ "$status" = 0 ] && echo "REPRODUCIBLE: the .deb and the archive are the same bytes from both clones" \
  || echo "NOT REPRODUCIBLE"
exit "$status"

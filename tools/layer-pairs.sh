#!/usr/bin/env bash
# Counts the pairs of folders whose files include each other both ways,
# tests and benchmarks aside, and names them. The build keeps it at 0
# (cmake/CheckIncludes.cmake); this shows it.
set -euo pipefail
cd "$(dirname "$0")/.."
# The folders as the root CMakeLists.txt orders them (ZUMBLO_LAYERS), or as
# LAYERS names them (for a tree from before the order was declared).
read -r -a folders <<<"${LAYERS:-$(sed -n 's/^set(ZUMBLO_LAYERS \(.*\))$/\1/p' CMakeLists.txt)}"
[ ${#folders[@]} -gt 0 ] || { echo "no ZUMBLO_LAYERS in CMakeLists.txt" >&2; exit 2; }
folder_of() {
  local best=""
  for f in "${folders[@]}"; do
    case $1 in "$f"/*) [ ${#f} -gt ${#best} ] && best=$f ;; esac
  done
  echo "$best"
}
edges=$(for file in $(git ls-files "${folders[@]}" | grep -E '\.(cpp|h|h\.in)$'); do
  from=$(folder_of "$file")
  sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\/[^"]*\)".*/\1/p' "$file" | while read -r header; do
    to=$(folder_of "$header")
    [ -n "$to" ] && [ "$to" != "$from" ] && echo "$from $to"
  done
done | sort -u)
pairs=0
while read -r from to; do
  [ -n "$from" ] || continue
  if [[ "$from" < "$to" ]] && grep -qx "$to $from" <<<"$edges"; then
    echo "$from <-> $to"
    pairs=$((pairs + 1))
  fi
done <<<"$edges"
echo "two-way folder pairs: $pairs"

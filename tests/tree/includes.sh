#!/usr/bin/env bash
# Every include points down the tree:
#   app -> window/qt -> catalogue/qt -> window -> catalogue -> effects -> state -> platform
# A folder may include itself and anything below it, never anything above.
#   usage: tests/tree/includes.sh path/to/source/root
set -uo pipefail
cd "$1" || exit 2
layers=(platform state effects catalogue window catalogue/qt window/qt app bench)
layer_of() {
  local path=$1
  for l in window/qt catalogue/qt platform state effects catalogue window app bench; do
    case "$path" in "$l"/*) echo "$l"; return ;; esac
  done
}
index_of() { local i; for i in "${!layers[@]}"; do [ "${layers[$i]}" = "$1" ] && echo "$i"; done; }
bad=0
checked=0
while IFS= read -r file; do
  from=$(layer_of "$file")
  [ -n "$from" ] || continue
  while IFS= read -r inc; do
    to=$(layer_of "$inc")
    [ -n "$to" ] || continue
    checked=$((checked + 1))
    if [ "$(index_of "$to")" -gt "$(index_of "$from")" ]; then
      echo "FAIL: $file ($from) includes $inc ($to), which stands above it" >&2
      bad=$((bad + 1))
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find platform state effects catalogue window app bench -name '*.h' -o -name '*.cpp' | sort)
echo "$checked includes checked, $bad point up"
[ "$bad" -eq 0 ]

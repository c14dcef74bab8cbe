#!/usr/bin/env bash
# Checks that every relative link and picture in README.md and docs/*.md leads somewhere: the file
# or folder exists, and a #part names a heading of the page it points at (as the repository's web
# view makes them: lower case, punctuation dropped, spaces as hyphens). Links to other sites are
# not followed. Prints each broken link with its page and line, and fails when there is one.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export LC_ALL=C.UTF-8

# The anchors of a page's headings, one a line.
anchors() {
  awk '/^```/ { fenced = !fenced; next } !fenced && /^#+ / { sub(/^#+ +/, ""); print }' "$1" |
    tr '[:upper:]' '[:lower:]' | sed -e 's/[^[:alnum:] _-]//g' -e 's/ /-/g'
}

broken=0
checked=0
for page in "$root/README.md" "$root"/docs/*.md; do
  [ -e "$page" ] || continue
  dir="$(dirname "$page")"
  rel="${page#"$root"/}"
  # Each link target with its line number, outside fenced code and inline code.
  while IFS=: read -r line target; do
    checked=$((checked + 1))
    case "$target" in
      http://* | https://* | mailto:*) continue ;;
    esac
    path="${target%%#*}"
    part=""
    [ "$target" != "$path" ] && part="${target#*#}"
    file="$page"
    if [ -n "$path" ]; then
      file="$dir/$path"
      if [ ! -e "$file" ]; then
        echo "$rel:$line: no such file: $target"
        broken=$((broken + 1))
        continue
      fi
    fi
    if [ -n "$part" ]; then
      if [ ! -f "$file" ] || ! anchors "$file" | grep -qxF -- "$part"; then
        echo "$rel:$line: no heading for #$part in ${file#"$root"/}"
        broken=$((broken + 1))
      fi
    fi
  done < <(awk '/^```/ { fenced = !fenced; next }
                !fenced { gsub(/`[^`]*`/, ""); print NR ":" $0 }' "$page" |
             grep -oE '^[0-9]+:|\]\([^) ]+\)' |
             awk '/^[0-9]+:$/ { n = substr($0, 1, length($0) - 1); next }
                  { print n ":" substr($0, 3, length($0) - 3) }')
done

if [ "$broken" -gt 0 ]; then
  echo "check-doc-links: $broken broken link(s) of $checked" >&2
  exit 1
fi
echo "check-doc-links: all $checked links lead somewhere"

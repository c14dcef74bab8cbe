#!/usr/bin/env bash
# Renders every diagram of docs/ from its Graphviz source: docs/NAME.dot -> docs/NAME.svg. Commit
# both after changing a diagram.
#   --check  renders into a temporary folder instead and fails, naming them, when a committed SVG
#            is not what its source renders to (or is missing). Exit code 77 where Graphviz is
#            not installed (the test counts that as skipped).
# Needs Graphviz (`dot`, Debian's graphviz) and the DejaVu Sans face (fonts-dejavu-core), which
# the text is measured with: `bash scripts/install-deps.sh` installs both.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
check=false
case "${1:-}" in
  --check) check=true ;;
  "") ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

if ! command -v dot >/dev/null 2>&1; then
  echo "render-docs: Graphviz's dot is not installed (apt-get install graphviz)" >&2
  exit 77
fi

shopt -s nullglob
sources=("$root"/docs/*.dot)
if [ ${#sources[@]} -eq 0 ]; then
  echo "render-docs: no diagram sources in docs/" >&2
  exit 1
fi

out="$root/docs"
if $check; then
  out="$(mktemp -d)"
  trap 'rm -rf "$out"' EXIT
fi

stale=()
for source in "${sources[@]}"; do
  name="$(basename "$source" .dot)"
  # From docs/, so that nothing of the caller's folder can reach the output.
  (cd "$root/docs" && dot -Tsvg "$name.dot" -o "$out/$name.svg")
  if $check && ! cmp -s "$out/$name.svg" "$root/docs/$name.svg"; then
    stale+=("docs/$name.svg")
  fi
done

if [ ${#stale[@]} -gt 0 ]; then
  echo "render-docs: not what its source renders to: ${stale[*]}" >&2
  echo "render-docs: run 'bash scripts/render-docs.sh' and commit the result" >&2
  exit 1
fi
if $check; then
  echo "render-docs: ${#sources[@]} diagram(s) match their sources"
else
  echo "render-docs: rendered ${#sources[@]} diagram(s) into docs/"
fi

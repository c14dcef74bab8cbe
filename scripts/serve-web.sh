#!/usr/bin/env bash
# Builds the web edition if needed and serves its site on 127.0.0.1 (WebAssembly does not load
# from file://). Open the printed address in a browser; Ctrl+C stops the server.
# Usage: scripts/serve-web.sh [port]   (default 8080; 0 takes a free port)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
if ! command -v emcmake >/dev/null 2>&1 || ! command -v node >/dev/null 2>&1; then
  bash "$root/scripts/install-deps.sh" --web
fi
bash "$root/scripts/build-web.sh" "$root/build-web"
echo "The game is served at the address below; open it in a browser."
exec node "$root/web/serve.mjs" "$root/build-web/site" "${1:-8080}"

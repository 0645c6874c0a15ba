#!/usr/bin/env bash
# The browser build's checks: its size (wasm + data at most 4 MB gzipped together), then the page in
# headless Chromium, served on 127.0.0.1 and played with touch (tests/web/browser-test.mjs says what
# it checks). Leaves a screenshot and the frame times in build/web/test-output.
# Usage: scripts/web-test.sh   (after `make web`; CHROMIUM=path picks the browser)
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
page=build/web/page
out=build/web/test-output
limit=$((4 * 1000 * 1000))

if [[ ! -f "${page}/slingdash.wasm" || ! -f "${page}/slingdash.data" ]]; then
    echo "web-test: no browser build in ${page}: run make web first" >&2
    exit 2
fi

mkdir -p "${out}"
wasm=$(gzip -9 -c "${page}/slingdash.wasm" | wc -c)
data=$(gzip -9 -c "${page}/slingdash.data" | wc -c)
printf 'web-test: gzipped sizes: wasm %d bytes, data %d bytes, together %d (limit %d)\n' \
    "${wasm}" "${data}" $((wasm + data)) "${limit}" | tee "${out}/sizes.txt"
if ((wasm + data > limit)); then
    echo "web-test: FAIL wasm + data are over 4 MB gzipped" >&2
    exit 1
fi

chromium="${CHROMIUM:-$(command -v chromium || command -v chromium-browser || true)}"
if [[ -z "${chromium}" ]]; then
    echo "web-test: no chromium on PATH (set CHROMIUM)" >&2
    exit 2
fi
# Node.js 20 has its WebSocket client behind a flag; later versions have it on.
node_flags=()
if ! node -e 'process.exit(typeof WebSocket === "function" ? 0 : 1)'; then
    node_flags=(--experimental-websocket)
fi
node "${node_flags[@]}" tests/web/browser-test.mjs "${page}" "${out}" "${chromium}"

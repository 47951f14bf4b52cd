#!/usr/bin/env bash
# Usage: check_demo.sh DEMO
set -euo pipefail
demo=$1
tests=$(realpath "$(dirname "$0")")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

fails_with() { "$tests/fails_with.sh" "$1" "$demo" "${@:2}"; }

"$demo"
mv demo.png first.png
"$demo" first.png
if cmp -s first.png demo.png; then
  echo "the picture that was given made no difference" >&2
  exit 1
fi

# One pixel of (128, 64, 32) with no colour space given: in 8 bits, in 16 bits, and in a file whose
# header claims 30000 x 30000.
png() { base64 --decode <<<"$2" >"$1.png"; }
png 8 iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAIAAACQd1PeAAAADElEQVR42mNocFAAAAIkAOGVpLGLAAAAAElFTkSuQmCC
png 16 iVBORw0KGgoAAAANSUhEUgAAAAEAAAABEAIAAADA54+dAAAAD0lEQVR42mNoaHBwUFAAAAenAcEyhep7AAAAAElFTkSuQmCC
png huge iVBORw0KGgoAAAANSUhEUgAAdTAAAHUwCAIAAADpRW/tAAAADElEQVR42mNocFAAAAIkAOGVpLGLAAAAAElFTkSuQmCC

"$demo" 8.png
mv demo.png from_8.png
"$demo" 16.png
cmp from_8.png demo.png

fails_with "huge.png is too large: 30000 x 30000" huge.png
head -c 200 first.png >cut.png
fails_with "cannot read cut.png" cut.png
fails_with "cannot read missing.png" missing.png
fails_with "usage" first.png first.png
rm demo.png
mkdir demo.png
fails_with "cannot write demo.png"

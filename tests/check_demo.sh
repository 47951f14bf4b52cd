#!/usr/bin/env bash
# Usage: check_demo.sh DEMO
set -euo pipefail
demo=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch"

fails_with() {
  local words=$1 message
  shift
  if message=$("$demo" "$@" 2>&1) || [[ $message != *"$words"* ]]; then
    echo "expected a failure with \"$words\", got \"$message\"" >&2
    exit 1
  fi
}

"$demo"
mv demo.png first.png
"$demo" first.png
if cmp -s first.png demo.png; then
  echo "the picture that was given made no difference" >&2
  exit 1
fi

head -c 200 first.png >cut.png
fails_with "cannot read cut.png" cut.png
fails_with "cannot read missing.png" missing.png
fails_with "usage" first.png first.png
rm demo.png
mkdir demo.png
fails_with "cannot write demo.png"

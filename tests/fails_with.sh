#!/usr/bin/env bash
# Usage: fails_with.sh WORDS COMMAND...
# Passes if the command fails and says these words. One without the other is not enough.
if message=$("${@:2}" 2>&1) || [[ $message != *"$1"* ]]; then
  echo "expected a failure with \"$1\", got \"$message\"" >&2
  exit 1
fi

#!/usr/bin/env bash
# Usage: check_library.sh LIBRARY OBJECT...
# Checks the shape of the built library and of the six objects that it is linked from.
set -euo pipefail
export LC_ALL=C
library=$1
shift
status=0

expect() {
  [[ $2 == "$3" ]] && return
  printf '%s: expected "%s", found "%s"\n' "$1" "$3" "$2" >&2
  status=1
}

tables=$(echo __FunctionTable{Transposed,}_{AVX10,SSE3,SSE41})
expect "exports" "$(nm -D --defined-only -j "$library" | xargs)" "$tables"
expect "libraries needed" "$(objdump -p "$library" | awk '$1 == "NEEDED" { print $2 }')" libc.so.6
expect "start-up code" "$(objdump -p "$library" | awk '$1 ~ /INIT|FINI/')" ""
expect "writable state" "$(size -A "$library" | awk '$1 ~ /^\.t?(data|bss)$/ && $2 > 0')" ""
expect "fused arithmetic, or access to the control state" \
  "$(objdump -d --no-show-raw-insn "$library" | awk '$2 ~ /^vfn?m|mxcsr|^fn?(ld|st)(cw|env)/')" ""

# The linker would merge a function with external linkage across the levels.
expect "functions shared between builds" "$(nm -g --defined-only "$@" | awk '$2 ~ /^[TW]$/')" ""

exit $status

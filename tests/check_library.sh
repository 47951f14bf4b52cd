#!/usr/bin/env bash
# Usage: check_library.sh BUILD_TYPE LIBRARY OBJECT...
# Checks the shape of the built library and of the six objects that it is linked from.
set -euo pipefail
export LC_ALL=C
build_type=$1 library=$2
shift 2
status=0

# Usage: expect WHAT TEXT AWK_PROGRAM COMMAND...
# The pipeline runs in an assignment, so a tool that fails stops the script.
expect() {
  local found
  found=$("${@:4}" | awk "$3")
  [[ $found == "$2" ]] && return
  printf '%s: expected "%s", found "%s"\n' "$1" "$2" "$found" >&2
  status=1
}

tables=$(printf '%s\n' __FunctionTable{Transposed,}_{AVX10,SSE3,SSE41})
expect "exports" "$tables" '{ print $3 }' nm -D --defined-only "$library"
expect "libraries needed" libc.so.6 '$1 == "NEEDED" { print $2 }' objdump -p "$library"
expect "start-up code" "" '$1 ~ /INIT|FINI/' objdump -p "$library"
expect "writable state" "" '$1 ~ /^\.t?(data|bss)$/ && $2 > 0' size -A "$library"
expect "fused arithmetic, or access to the control state" "" \
  '$2 ~ /^vfn?m|mxcsr|^fn?(ld|st)(cw|env)/' objdump -d --no-show-raw-insn "$library"

# The linker would merge a function with external linkage across the levels.
expect "functions shared between builds" "" '$2 ~ /^[TW]$/' nm -g --defined-only "$@"

[[ $build_type == Release ]] || exit $status

# The functions that are not in a slot, without their template arguments.
inner_functions() {
  nm "$library" | awk '$2 == "t" && $3 ~ /^_Z/ { print $3 }' | c++filt --no-params |
    sed -E ':again; s/<[^<>]*>//; t again' | sort -u
}
marked=$(grep -rhoP 'gnu::noinline\]\].*?\K\w+(?=\()' "$(dirname "$0")/../src" | paste -sd '|')
expect "functions out of line that are not marked noinline" "" "!/::($marked)\$/" inner_functions

expect "eight-lane conversions and stores in write8_array" "converts stores" \
  '/cvtps2dq +%ymm/ { c = "converts" } /vmov.* %ymm[0-9]+,.*\(/ { s = "stores" } END { print c, s }' \
  objdump --disassemble=__write8_array_2d_fi_clamp_none_transposed_unorm8_argb_AVX10 "$library"

exit $status

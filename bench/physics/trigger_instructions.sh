#!/usr/bin/env bash
# Instructions per trigger pass, ours against Box2D's, at every scene size, by callgrind.
# Usage: bench/physics/trigger_instructions.sh [path to glint_trigger_instructions]
# (default: build/rel/bench/physics/glint_trigger_instructions; build it with the release
# configuration first).
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
program="${1:-$root/build/rel/bench/physics/glint_trigger_instructions}"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no \
  --callgrind-out-file="$out/callgrind.out" "$program" >/dev/null 2>"$out/valgrind.log" ||
  { cat "$out/valgrind.log" >&2; exit 1; }
# Every dump names engine/shapes/steps in its trigger line and carries its totals.
for dump in "$out"/callgrind.out.*; do
  label="$(sed -n 's/^desc: Trigger: Client Request: //p' "$dump")"
  total="$(sed -n 's/^totals: //p' "$dump" | awk '{print $1}')"
  echo "$label $total"
done | sort -t/ -k2,2n | awk -F'[ /]' '
  { ir[$1 "/" $2] = $4 / $3; if (!($2 in seen)) { seen[$2] = 1; order[++n] = $2 } }
  END {
    printf "%7s %14s %14s %7s %12s %12s\n", "shapes", "glint Ir/step", "box2d Ir/step", "ratio",
           "glint/shape", "box2d/shape"
    for (i = 1; i <= n; ++i) {
      s = order[i]; g = ir["glint/" s]; b = ir["box2d/" s]
      printf "%7d %14.0f %14.0f %7.3f %12.1f %12.1f\n", s, g, b, g / b, g / s, b / s
    }
  }'

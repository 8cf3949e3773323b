#!/usr/bin/env bash
# Benchmark of the level validator: `levelgen validate` of the whole pack (362 levels) against
# validating Level_0.json alone, measured in the same run. Reports whole-process wall time and
# peak memory (from /usr/bin/time -v; wall time from the clock around it) and the slowest face's solvability proof (from
# --timing), each as a ratio to the baseline; the same for --stats, which also counts least
# swipes per face. Each figure is the best of REPEAT runs.
#   bench/levelgen.sh [BUILD_DIR] [REPEAT]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"
repeat="${2:-5}"
levelgen="$build/tools/levelgen/levelgen"
catalogue="$root/assets/StreamingAssets/myJson.json"
pack="$root/assets/Resources/Map"
[ -x "$levelgen" ] || { echo "no levelgen in $build (build the levelgen target first)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package 'time')" >&2; exit 2; }
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# measure NAME ARGS...: sets NAME_wall (s), NAME_rss (KiB), NAME_solve and NAME_least (ms).
measure() {
  local name="$1"; shift
  local best_wall="" best_rss="" best_solve="" best_least=""
  for _ in $(seq "$repeat"); do
    local start end wall rss solve least
    start="$(date +%s.%N)"
    /usr/bin/time -v "$levelgen" validate --timing --catalogue "$catalogue" "$@" \
      >"$scratch/out" 2>"$scratch/time"
    end="$(date +%s.%N)"
    # /usr/bin/time shows wall time in hundredths only; the clock around it is finer.
    wall="$(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.4f", b - a}')"
    rss="$(awk -F': ' '/Maximum resident set size/ {print $2}' "$scratch/time")"
    solve="$(awk '/slowest solvability proof:/ {print $4}' "$scratch/out")"
    least="$(awk '/slowest least-swipes search:/ {print $4}' "$scratch/out")"
    least="${least:-0}"
    best_wall="$(awk -v a="$wall" -v b="${best_wall:-$wall}" 'BEGIN {print (a < b ? a : b)}')"
    best_rss="$(awk -v a="$rss" -v b="${best_rss:-$rss}" 'BEGIN {print (a < b ? a : b)}')"
    best_solve="$(awk -v a="$solve" -v b="${best_solve:-$solve}" 'BEGIN {print (a < b ? a : b)}')"
    best_least="$(awk -v a="$least" -v b="${best_least:-$least}" 'BEGIN {print (a < b ? a : b)}')"
  done
  printf -v "${name}_wall" '%s' "$best_wall"
  printf -v "${name}_rss" '%s' "$best_rss"
  printf -v "${name}_solve" '%s' "$best_solve"
  printf -v "${name}_least" '%s' "$best_least"
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf (b > 0 ? "%.1fx" : "n/a"), (b > 0 ? a / b : 0)}'; }

measure base "$pack/Level_0.json"
measure pack "$pack"
measure basestats --stats "$pack/Level_0.json"
measure packstats --stats "$pack"

printf '%-34s %12s %12s %8s\n' "levelgen validate" "baseline" "362 levels" "ratio"
printf '%-34s %12s %12s %8s\n' "wall time (s)" "$base_wall" "$pack_wall" "$(ratio "$pack_wall" "$base_wall")"
printf '%-34s %12s %12s %8s\n' "peak memory (KiB)" "$base_rss" "$pack_rss" "$(ratio "$pack_rss" "$base_rss")"
printf '%-34s %12s %12s %8s\n' "slowest solvability proof (ms)" "$base_solve" "$pack_solve" "$(ratio "$pack_solve" "$base_solve")"
printf '%-34s %12s %12s %8s\n' "with --stats: wall time (s)" "$basestats_wall" "$packstats_wall" "$(ratio "$packstats_wall" "$basestats_wall")"
printf '%-34s %12s %12s %8s\n' "with --stats: peak memory (KiB)" "$basestats_rss" "$packstats_rss" "$(ratio "$packstats_rss" "$basestats_rss")"
printf '%-34s %12s %12s %8s\n' "slowest least-swipes search (ms)" "$basestats_least" "$packstats_least" "$(ratio "$packstats_least" "$basestats_least")"

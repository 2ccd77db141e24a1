#!/usr/bin/env bash
# The whole program run on a large document against a plain copy of its bytes: the benchmark
# program build/bench/document_window_bench opens the shapes-100x1500 document (51 MB), saves
# it, closes its window and exits; `cat` copies the same file into a new one. Both run in turn,
# pinned to one processor, RUNS times each after one warm-up; the script prints each run's wall
# time and peak memory (/usr/bin/time), the medians, the ratio of the medians and the peak
# memory as a multiple of the file's size.
#
#   bash tools/bench-document-process.sh [BUILD_DIR] [RUNS] [CPU]
#
# Defaults: build, 7 runs, processor 2. Files go to $QUILLO_BENCH_DIR, else a new folder under
# /tmp that is removed at the end.
set -euo pipefail

build=${1:-build}
runs=${2:-7}
cpu=${3:-2}
program="$build/bench/document_window_bench"
[ -x "$program" ] || { echo "no $program: build the benchmarks first" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (Debian package time)" >&2; exit 2; }

if [ -n "${QUILLO_BENCH_DIR:-}" ]; then
    dir=$QUILLO_BENCH_DIR
else
    dir=$(mktemp -d)
    trap 'rm -rf "$dir"' EXIT
fi
file="$dir/bench-shapes-100x1500.qlo"
[ -f "$file" ] || "$program" --make "$file"
bytes=$(stat -c %s "$file")

# One timed run: "<wall seconds> <peak kB>". The wall time is read from the shell's clock in
# microseconds (the 10 ms steps of time's %e are half of what cat takes); time gives the peak.
timed() {
    local start=$EPOCHREALTIME end
    /usr/bin/time -f '%M' -o "$dir/time.txt" taskset -c "$cpu" "$@" > /dev/null 2> "$dir/err.txt" ||
        { cat "$dir/err.txt" >&2; exit 1; }
    end=$EPOCHREALTIME
    awk -v s="$start" -v e="$end" -v k="$(cat "$dir/time.txt")" 'BEGIN { printf "%.4f %s\n", e - s, k }'
}

median() { sort -g | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }

timed "$program" --open-save-close "$file" "$dir/saved.qlo" > /dev/null
timed sh -c 'cat "$0" > "$1"' "$file" "$dir/copy.qlo" > /dev/null
: > "$dir/program.txt"
: > "$dir/cat.txt"
for ((i = 1; i <= runs; ++i)); do
    timed "$program" --open-save-close "$file" "$dir/saved.qlo" >> "$dir/program.txt"
    timed sh -c 'cat "$0" > "$1"' "$file" "$dir/copy.qlo" >> "$dir/cat.txt"
done
cmp -s "$file" "$dir/saved.qlo" || { echo "the saved document differs from the opened one" >&2; exit 1; }

program_s=$(cut -d' ' -f1 "$dir/program.txt" | median)
cat_s=$(cut -d' ' -f1 "$dir/cat.txt" | median)
peak_kb=$(cut -d' ' -f2 "$dir/program.txt" | median)
echo "file: $bytes bytes; $runs runs each on processor $cpu; load: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "open-save-close wall s: $(cut -d' ' -f1 "$dir/program.txt" | tr '\n' ' ')"
echo "cat wall s:             $(cut -d' ' -f1 "$dir/cat.txt" | tr '\n' ' ')"
awk -v p="$program_s" -v c="$cat_s" -v k="$peak_kb" -v b="$bytes" 'BEGIN {
    printf "median: open-save-close %.3f s, cat %.3f s, ratio %.1f\n", p, c, (c > 0 ? p / c : 0)
    printf "peak memory: %.1f MiB, %.2f times the file\n", k / 1024, k * 1024 / b
}'

#!/bin/sh
# Kestrune benchmark — the key dictionary on a list of distinct lines against the anchors,
# in the same run on the same file from the page cache, on the same two cores:
#   kestrune-cli dictionary FILE                      (every statistic, the distinct count)
#   LC_ALL=C sort -u FILE | wc -l                     (the distinct count alone)
#   sort FILE | uniq -c | sort -rn | head             (the most common lines alone)
# Each is timed with wall and CPU time and peak memory; the last line says how many times
# faster the dictionary was than the two anchors together (which give what it gives).
#
# Run: bench/dictionary_anchor.sh [FILE]
# Without FILE, bench/make_distinct_list.py makes 14 344 391 distinct lines in the temporary
# folder (once). KESTRUNE_CLI names the program (default build/dev/app/kestrune-cli),
# KESTRUNE_CORES the cores (default 0,1).
set -eu
here=$(dirname "$0")
cli=${KESTRUNE_CLI:-build/dev/app/kestrune-cli}
cores=${KESTRUNE_CORES:-0,1}
file=${1:-${TMPDIR:-/tmp}/kestrune-distinct-14M.txt}
if [ ! -e "$file" ]; then
    python3 "$here/make_distinct_list.py" 14344391 "$file"
fi
cat "$file" > /dev/null

times=$(mktemp)
trap 'rm -f "$times"' EXIT

measure() {
    label=$1
    shift
    /usr/bin/time -o "$times" -a -f "$label: %e s wall, %U s user, %S s system, %M KB peak" \
        taskset -c "$cores" "$@" > /dev/null
    tail -n 1 "$times"
}

echo "$(wc -l < "$file") lines, $(wc -c < "$file") bytes in $file"
measure "kestrune-cli dictionary" "$cli" dictionary "$file" --lang en
measure "LC_ALL=C sort -u | wc -l" sh -c 'LC_ALL=C sort -u "$1" | wc -l' sh "$file"
measure "sort | uniq -c | sort -rn | head" sh -c 'sort "$1" | uniq -c | sort -rn | head' sh "$file"
awk -F': ' '{ split($2, figures, " "); wall[NR] = figures[1] }
    END { printf "faster than the anchors together: %.1f x (%.2f s against %.2f + %.2f s)\n",
                 (wall[2] + wall[3]) / wall[1], wall[1], wall[2], wall[3] }' "$times"

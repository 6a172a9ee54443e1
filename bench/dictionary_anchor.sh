#!/bin/sh
# Kestrune benchmark — the key dictionary on a list of distinct lines against the anchors,
# in the same run on the same file from the page cache, on the same two cores:
#   kestrune-cli dictionary FILE                      (every statistic, the distinct count)
#   LC_ALL=C sort -u FILE | wc -l                     (the distinct count alone)
#   sort FILE | uniq -c | sort -rn | head             (the most common lines alone)
# Each is timed with wall and CPU time and peak memory, in turn, for a few rounds: the machine
# is shared, and a single run of any of them may be slowed by others. The last line says how
# many times faster the dictionary was than the two anchors together (which give what it
# gives), from the fastest run of each.
#
# Run: bench/dictionary_anchor.sh [FILE]
# Without FILE, bench/make_distinct_list.py makes 14 344 391 distinct lines in the temporary
# folder (once). KESTRUNE_CLI names the program (default build/dev/app/kestrune-cli),
# KESTRUNE_CORES the cores (default 0,1), KESTRUNE_ROUNDS the rounds (default 3).
set -eu
here=$(dirname "$0")
cli=${KESTRUNE_CLI:-build/dev/app/kestrune-cli}
cores=${KESTRUNE_CORES:-0,1}
rounds=${KESTRUNE_ROUNDS:-3}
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
round=1
while [ "$round" -le "$rounds" ]; do
    measure "kestrune-cli dictionary" "$cli" dictionary "$file" --lang en
    measure "LC_ALL=C sort -u | wc -l" sh -c 'LC_ALL=C sort -u "$1" | wc -l' sh "$file"
    measure "sort | uniq -c | sort -rn | head" sh -c 'sort "$1" | uniq -c | sort -rn | head' sh "$file"
    round=$((round + 1))
done
awk -F': ' '{ split($2, figures, " "); wall = figures[1] + 0; which = (NR - 1) % 3 + 1
              if (!(which in best) || wall < best[which]) best[which] = wall }
    END { printf "faster than the anchors together: %.1f x (%.2f s against %.2f + %.2f s, the fastest of %d runs each)\n",
                 (best[2] + best[3]) / best[1], best[1], best[2], best[3], NR / 3 }' "$times"

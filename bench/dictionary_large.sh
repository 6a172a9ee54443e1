#!/bin/sh
# Kestrune benchmark — the key dictionary on a list of a billion distinct lines: memory that
# stays flat once the distinct count is past the exact limit, and time linear in the size.
#
# The list is 72 copies of the 14 344 391 distinct lines of bench/make_distinct_list.py, each
# line of copy k led by k in two digits ("17password"): a prefix of one width keeps every line
# distinct. 1 032 796 152 lines, 16.0 GB, in the temporary folder. The sizes read are 1/8, 1/4,
# 1/2 and all of it (9, 18, 36 and 72 copies). Each is a beginning of the next, so the one file
# is cut back to 9 copies at the start and grown between the runs (about 14 GB written per
# run, never more than the one file's space on disk). It is read as a file, not through a pipe:
# the program reads a pipe on one thread only.
#
# Each size is read from the page cache by `kestrune-cli dictionary FILE` on two cores; its
# resident memory (VmRSS) is sampled every second. Per size: lines, bytes, wall, user and
# system time, peak memory, and the resident memory at 25, 50, 75 and 100 % of the run, with
# the load average at its start (the machine is shared).
#
# Run: bench/dictionary_large.sh
# KESTRUNE_CLI names the program (default build/dev/app/kestrune-cli), KESTRUNE_CORES the cores
# (default 0,1). The list stays in the temporary folder for the next run.
set -eu
here=$(dirname "$0")
cli=${KESTRUNE_CLI:-build/dev/app/kestrune-cli}
cores=${KESTRUNE_CORES:-0,1}
folder=${TMPDIR:-/tmp}
base=$folder/kestrune-distinct-14M.txt
list=$folder/kestrune-distinct-1G.txt
copies_in_full=72
# Space left on the disk after the list is grown to its full size.
spare_bytes=$((4 * 1024 * 1024 * 1024))

if [ ! -e "$base" ]; then
    python3 "$here/make_distinct_list.py" 14344391 "$base"
fi
base_lines=$(wc -l < "$base")
base_bytes=$(wc -c < "$base")
copy_bytes=$((base_bytes + 2 * base_lines))

# A list made from another base, or none, starts anew; a copy cut short is dropped.
if [ ! -e "$list" ] || [ "$(head -n 1 "$list")" != "00$(head -n 1 "$base")" ]; then
    : > "$list"
fi
copies=$(($(wc -c < "$list") / copy_bytes))
if [ "$copies" -gt $((copies_in_full / 8)) ]; then
    copies=$((copies_in_full / 8))
fi
truncate -s $((copies * copy_bytes)) "$list"

free_bytes=$(($(df -Pk "$folder" | awk 'NR == 2 { print $4 }') * 1024))
needed_bytes=$(((copies_in_full - copies) * copy_bytes))
if [ $((free_bytes - needed_bytes)) -lt "$spare_bytes" ]; then
    echo "$list needs $needed_bytes more bytes; $free_bytes are free in $folder" >&2
    exit 1
fi

# Appends copies $copies .. $1 - 1 to the list.
grow_to() {
    python3 - "$base" "$list" "$copies" "$1" << 'EOF'
import sys

base, target, first, end = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
with open(base, "rb") as source:
    body = source.read().rstrip(b"\n")
with open(target, "ab") as out:
    for copy in range(first, end):
        prefix = b"%02d" % copy
        out.write(prefix)
        out.write(body.replace(b"\n", b"\n" + prefix))
        out.write(b"\n")
EOF
    copies=$1
}

# The kilobytes sampled at a share of the run: the sample that far into the list of them.
sample_at() {
    awk -v percent="$1" '{ kb[NR] = $1 }
        END { at = int((NR * percent + 99) / 100); if (at < 1) at = 1;
              printf "%.0f", kb[at] / 1024 }' "$2"
}

measure() {
    share=$1
    cat "$list" > /dev/null
    read -r load _ < /proc/loadavg
    samples=$(mktemp)
    timing=$(mktemp)
    /usr/bin/time -o "$timing" -f "%x %e %U %S %M" \
        taskset -c "$cores" "$cli" dictionary "$list" --lang en > /dev/null &
    timer=$!
    program=""
    while [ -z "$program" ] && kill -0 "$timer" 2> /dev/null; do
        program=$(pgrep -P "$timer" || true)
    done
    while [ -n "$program" ] && [ -r "/proc/$program/status" ]; do
        awk '/^VmRSS:/ { print $2 }' "/proc/$program/status" >> "$samples" 2> /dev/null || true
        sleep 1
    done
    wait "$timer" || true
    read -r status wall user system peak < "$timing"
    if [ "$status" != 0 ]; then
        echo "$share: kestrune-cli ended with status $status" >&2
        exit 1
    fi
    lines=$((copies * base_lines))
    bytes=$(wc -c < "$list")
    echo "$share: $lines lines, $bytes bytes; $wall s wall, $user s user, $system s system," \
        "peak $((peak / 1024)) MB; $(awk -v b="$bytes" -v s="$wall" \
        'BEGIN { printf "%.0f", b / s / 1e6 }') MB/s; resident at 25/50/75/100 %:" \
        "$(sample_at 25 "$samples") / $(sample_at 50 "$samples") /" \
        "$(sample_at 75 "$samples") / $(sample_at 100 "$samples") MB; load average $load"
    rm -f "$samples" "$timing"
}

for divisor in 8 4 2 1; do
    grow_to $((copies_in_full / divisor))
    measure "1/$divisor"
done

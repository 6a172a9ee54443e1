#!/usr/bin/env python3
"""The straightforward Python analysis of a password list, line by line, as the
command-line list-statistics tools do it: the speed baseline of dictionary_bench. It
computes the same figures as Kestrune's analysis (totals, lengths, character-set classes,
the 30 most common masks in trial order with keyspace and cumulative count, the 20 most
common passwords and base words) and prints a short summary and its own time.

Run: python3 bench/dictionary_baseline.py LIST [--counts]
"""
import sys
import time
from collections import Counter

KEYS = {"l": 26, "u": 26, "d": 10, "s": 33, "b": 128}


def symbol(byte):
    if 97 <= byte <= 122:
        return "l"
    if 65 <= byte <= 90:
        return "u"
    if 48 <= byte <= 57:
        return "d"
    if 32 <= byte <= 126:
        return "s"
    return "b"


def analyse(path, with_counts):
    passwords, lengths, classes, masks, bases = Counter(), Counter(), Counter(), Counter(), Counter()
    empty = too_long = without_count = 0
    with open(path, "rb") as source:
        for line in source:
            line = line.rstrip(b"\n")
            if line.endswith(b"\r"):
                line = line[:-1]
            if len(line) > 1024:
                too_long += 1
                continue
            count = 1
            if with_counts and line:
                digits, _, rest = line.lstrip(b" \t").partition(b" ")
                if not digits.isdigit() or len(digits) > 12:
                    without_count += 1
                    continue
                count, line = int(digits), rest
            if not line:
                empty += count
                continue
            passwords[line] += count
            lengths[len(line)] += count
            mask = "".join("?" + symbol(byte) for byte in line)
            masks[mask] += count
            classes["".join(sorted(set(mask[1::2])))] += count
            base = line.strip(b"0123456789 !\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~").lower()
            if base:
                bases[base] += count

    top_masks = masks.most_common(30)
    keyspace = {}
    for mask, _ in top_masks:
        keys = 1
        for position in mask[1::2]:
            keys *= KEYS[position]
        keyspace[mask] = keys
    trial = sorted(top_masks, key=lambda item: -item[1] / keyspace[item[0]])
    cumulative = 0
    for mask, count in trial:
        cumulative += count
    return {
        "passwords": sum(passwords.values()),
        "distinct": len(passwords),
        "empty": empty,
        "too_long": too_long,
        "without_count": without_count,
        "lengths": len(lengths),
        "classes": len(classes),
        "masks": len(masks),
        "cracked_by_top_masks": cumulative,
        "top_password": passwords.most_common(20)[0],
        "top_base_word": bases.most_common(20)[0] if bases else None,
    }


def main():
    start = time.perf_counter()
    figures = analyse(sys.argv[1], "--counts" in sys.argv[2:])
    seconds = time.perf_counter() - start
    for name, value in figures.items():
        print(f"{name}: {value}")
    print(f"seconds: {seconds:.3f}")


if __name__ == "__main__":
    main()

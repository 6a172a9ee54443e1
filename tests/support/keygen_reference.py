#!/usr/bin/env python3
"""Independent derivation of the key generator's expected texts, written apart from the C++
code with Python's hashlib. Prints the digest texts and key blocks the tests compare against.

Run: python3 tests/support/keygen_reference.py
"""
import hashlib

ALPHABET = ("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
            "!#$%&?@_" + "".join(map(chr, [34, 40, 41, 42, 43, 44, 45, 46, 47, 58, 59, 96, 39])))


def md5_text(text):
    digest = hashlib.md5(text.encode("cp1251", errors="replace")).digest()
    return "".join(format(b, "X") for b in digest)


def alphabet(digits=True, hex_upper=False, hex_lower=False, lower=True, upper=False,
             special_first=False, special_second=False):
    a = ALPHABET
    out = ""
    if digits:
        out += a[0:10]
    if hex_upper:
        out += a[10:16] + (a[16:36] if upper else "")
    elif upper:
        out += a[10:36]
    if hex_lower:
        out += a[36:42] + (a[42:62] if lower else "")
    elif lower:
        out += a[36:62]
    if lower:
        out += a[36:62]
    if special_first:
        out += a[62:70]
    if special_second:
        out += a[70:83]
    return out


def keys(start, length, count, chars):
    link = start[:32]
    pos = 0
    result = []
    for _ in range(count):
        key = ""
        for _ in range(length):
            group = int(link[pos:pos + 4], 16)
            pos += 4
            if pos > 12:
                pos = 0
                link = md5_text(link)[:32]
            i = round(group * len(chars) / 65535)
            key += chars[max(i, 1) - 1]
        result.append(key)
    return result


def block(start, length=16, cols=3, amount=50, spaces=2, numbering=True, down=True, **groups):
    chars = alphabet(**groups)
    if amount % cols > 0:
        amount += cols - amount % cols
    rows = amount // cols
    made = iter(keys(start, length, rows * cols, chars))
    lines = []
    running = 1
    for row in range(1, rows + 1):
        line = " "
        for col in range(1, cols + 1):
            if numbering:
                n = row + (col - 1) * rows if down else running
                running += 1
                line += "%3d." % n
            line += next(made) + " " * spaces
        lines.append(line)
    return lines


if __name__ == "__main__":
    for text in ["", "abc", "Ferrovane(tm)", "Пароль", "a" * 55, "a" * 56, "a" * 63, "a" * 64,
                 "a" * 65]:
        print(repr(text[:8]), len(text), md5_text(text))
    start = md5_text("Ferrovane(tm)")
    print("default block from", start)
    for line in block(start):
        print(repr(line))
    print("seed 0.12345678901234567, length 7, 2 cols, 5 keys, 1 space, all groups, across")
    for line in block(md5_text("0.12345678901234567"), length=7, cols=2, amount=5, spaces=1,
                      down=False, upper=True, special_first=True, special_second=True):
        print(repr(line))

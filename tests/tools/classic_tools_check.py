#!/usr/bin/env python3
"""Checks the FIPS 140-2 counts and the figures on bits against the classic tools they stand
in for: `rngtest` (rng-tools5) and `ent -b`, on inputs made to pass, to fail each FIPS test and
to fall between blocks. Exits 77 (skipped) where neither tool is installed.

rngtest is given each block alone, after the 32 bits before it (which seed its continuous
test): over a long stream its poker test of a later block can depend on the block before
(seen on 5 MB of noise: a block whose own 20 000 bits fail the poker test passed after its
neighbour, and failed alone), while the standard tests each block on its own bits.

Usage: classic_tools_check.py PROGRAM
"""
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

SKIPPED = 77
BLOCK_BYTES = 2500
# What ent prints for a serial correlation it cannot form (all bits equal).
ENT_UNDEFINED = -100000.0


def inputs():
    """Named byte strings, each made to show one behaviour."""
    generator = random.Random(20000)

    def noise(size):
        return generator.randbytes(size)

    # Every fourth bit set less often: fails the monobit and poker tests of most blocks.
    biased = bytes(b & 0xEF for b in noise(30 * BLOCK_BYTES))
    # The nibble 0 a little too common: the poker test fails a few blocks in a hundred.
    def nibble():
        return 0 if generator.random() < 0.013 else generator.randrange(16)

    poker_edge = bytes(nibble() << 4 | nibble() for _ in range(300 * BLOCK_BYTES + 4))
    # A 32-bit word repeated once in the middle of block 3: only the continuous test fails.
    repeated = bytearray(noise(8 * BLOCK_BYTES))
    at = 3 * BLOCK_BYTES + 100
    repeated[at + 4:at + 8] = repeated[at:at + 4]
    # Runs of 34 ones inside good noise: the long-run test fails where they land.
    long_runs = bytearray(noise(12 * BLOCK_BYTES))
    for block in (1, 5, 9):
        start = block * BLOCK_BYTES + 700
        long_runs[start:start + 5] = b"\xff\xff\xff\xff\xc0"
        long_runs[start - 1] &= 0xFE
    return {
        "noise 1 MB": noise(400 * BLOCK_BYTES),
        "noise, not whole blocks": noise(7 * BLOCK_BYTES + 1234),
        "shorter than a block": noise(BLOCK_BYTES + 3),
        "biased": biased,
        "poker at its bounds": poker_edge,
        "repeated word": bytes(repeated),
        "long runs": bytes(long_runs),
        "zeros": bytes(10 * BLOCK_BYTES),
        "text": "".join(f"{n}\n" for n in range(1, 20001)).encode(),
    }


def rngtest_counts(data):
    """rngtest's counts of every block, each tested alone after the 32 bits before it."""
    totals = {}
    blocks = (len(data) - 4) // BLOCK_BYTES
    for block in range(max(blocks, 1)):
        start = block * BLOCK_BYTES
        counts = rngtest_run(data[start:start + 4 + BLOCK_BYTES] if blocks else data)
        for figure, count in counts.items():
            totals[figure] = totals.get(figure, 0) + count
    totals["Bits received"] = rngtest_run(data)["Bits received"]
    return totals


def rngtest_run(data):
    run = subprocess.run(["rngtest"], input=data, capture_output=True)
    text = run.stderr.decode()

    # It leaves out the lines of tests no block failed.
    def figure(pattern):
        found = re.search(pattern + r": (\d+)", text)
        return int(found.group(1)) if found else 0

    return {
        "Bits received": figure(r"bits received from input"),
        "Passed": figure(r"FIPS 140-2 successes"),
        "Failed": figure(r"FIPS 140-2 failures"),
        "Monobit failures": figure(r"\) Monobit"),
        "Poker failures": figure(r"\) Poker"),
        "Runs failures": figure(r"\) Runs"),
        "Long run failures": figure(r"\) Long run"),
        "Continuous run failures": figure(r"\) Continuous run"),
    }


def ent_figures(path):
    run = subprocess.run(["ent", "-b", "-t", path], capture_output=True, text=True, check=True)
    names = run.stdout.splitlines()[0].split(",")
    values = run.stdout.splitlines()[1].split(",")
    return dict(zip(names, values))


def our_rows(program, option, path):
    run = subprocess.run([program, "stats", option, "--format", "json", "--lang", "en", path],
                         capture_output=True, text=True, check=True)
    rows = json.loads(run.stdout)["files"][0]["rows"]
    return {row[0]["text"]: row[1] for row in rows}


def main():
    program = sys.argv[1]
    have_rngtest, have_ent = shutil.which("rngtest"), shutil.which("ent")
    if not have_rngtest and not have_ent:
        print("neither rngtest nor ent is installed: skipped")
        return SKIPPED
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for name, data in inputs().items():
            path = os.path.join(folder, "input.bin")
            with open(path, "wb") as file:
                file.write(data)
            if have_rngtest:
                ours = our_rows(program, "--fips", path)
                for figure, expected in rngtest_counts(data).items():
                    got = ours.get(figure, {}).get("number")
                    if got != expected:
                        failures.append(f"{name}: {figure} {got}, rngtest {expected}")
            if have_ent and data:
                ours = our_rows(program, "--bitmode", path)
                theirs = ent_figures(path)
                # ent prints six decimals (the Monte Carlo value too, in this form).
                pairs = {
                    "Entropy": "Entropy, bits per bit",
                    "Chi-square": "Chi-square (1 degree of freedom)",
                    "Mean": "Mean bit value (0.5 is random)",
                    "Monte-Carlo-Pi": "Monte Carlo value of π",
                    "Serial-Correlation": "Serial correlation",
                }
                for column, figure in pairs.items():
                    got = ours.get(figure, {}).get("number")
                    expected = float(theirs[column])
                    if expected == ENT_UNDEFINED:
                        if got is not None:
                            failures.append(f"{name}: {figure} {got}, ent -b undefined")
                    elif got is None or abs(got - expected) > 0.5e-6 * max(1.0, abs(expected)):
                        failures.append(f"{name}: {figure} {got}, ent -b {theirs[column]}")
    for failure in failures:
        print(failure)
    print(f"{len(inputs())} inputs, {len(failures)} differences")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())

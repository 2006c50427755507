#!/usr/bin/env python3
"""Largest sample difference between two 32-bit float WAV files (or between the files of the
same name in two directories), in dBFS. Used to show that a change to the render path leaves
what is heard alone: exit status 1 when a difference reaches the limit (default -120 dBFS)."""

import argparse
import array
import math
import os
import struct
import sys


def read_float_wav(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[0:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError(f"{path}: not a WAV file")
    pos, fmt, samples = 12, None, None
    while pos + 8 <= len(data):
        chunk, size = struct.unpack_from("<4sI", data, pos)
        body = data[pos + 8 : pos + 8 + size]
        if chunk == b"fmt ":
            tag, channels, _, _, _, bits = struct.unpack_from("<HHIIHH", body, 0)
            if tag == 0xFFFE:  # extensible: the sub-format's first two bytes are the tag
                tag = struct.unpack_from("<H", body, 24)[0]
            fmt = (tag, channels, bits)
        elif chunk == b"data":
            samples = array.array("f")
            samples.frombytes(body[: len(body) // 4 * 4])
            if sys.byteorder != "little":
                samples.byteswap()
        pos += 8 + size + (size & 1)
    if fmt is None or samples is None or fmt[0] != 3 or fmt[2] != 32:
        raise ValueError(f"{path}: not a 32-bit float WAV file")
    return fmt[1], samples


def largest_difference(a_path, b_path):
    ca, a = read_float_wav(a_path)
    cb, b = read_float_wav(b_path)
    if ca != cb or len(a) != len(b):
        raise ValueError(f"{a_path} and {b_path} differ in channels or length")
    diff = max((abs(x - y) for x, y in zip(a, b)), default=0.0)
    return diff, len(a) // ca


def dbfs(x):
    return 20.0 * math.log10(x) if x > 0.0 else -math.inf


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("before", help="WAV file or directory")
    parser.add_argument("after", help="WAV file or directory")
    parser.add_argument("--limit", type=float, default=-120.0, help="dBFS a difference must stay below")
    args = parser.parse_args()

    if os.path.isdir(args.before):
        names = sorted(n for n in os.listdir(args.before) if n.endswith(".wav"))
        pairs = [(n, os.path.join(args.before, n), os.path.join(args.after, n)) for n in names]
    else:
        pairs = [(os.path.basename(args.after), args.before, args.after)]
    if not pairs:
        print("no WAV files to compare", file=sys.stderr)
        return 2

    worst = -math.inf
    for name, a, b in pairs:
        diff, frames = largest_difference(a, b)
        level = dbfs(diff)
        worst = max(worst, level)
        shown = "identical" if diff == 0.0 else f"{level:.1f} dBFS ({diff:.3g})"
        print(f"{name}: {frames} frames, largest difference {shown}")
    return 0 if worst < args.limit else 1


if __name__ == "__main__":
    sys.exit(main())

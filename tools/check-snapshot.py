#!/usr/bin/env python3
"""Checks that a PNG is WIDTH x HEIGHT and not a single colour (8-bit RGB or RGBA, no interlace)."""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG file")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace != 0:
        raise ValueError("unsupported PNG layout")
    return width, height, 4 if colour == 6 else 3, zlib.decompress(idat)


def pixels_vary(width, height, bpp, raw):
    """Undoes the scanline filters and tells whether any pixel differs from the first."""
    stride = width * bpp
    previous = bytearray(stride)
    first = None
    pos = 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = previous[i]
            c = previous[i - bpp] if i >= bpp else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        if first is None:
            first = bytes(line[:bpp])
        if line != first * width:
            return True
        previous = line
    return False


def main():
    path, width, height = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
    w, h, bpp, raw = read_png(path)
    if (w, h) != (width, height):
        sys.exit(f"{path}: {w} x {h}, expected {width} x {height}")
    if not pixels_vary(w, h, bpp, raw):
        sys.exit(f"{path}: a single colour")
    print(f"{path}: {w} x {h}, not one colour")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Writes the animated GIF the remote-picture tests decode (tests/data/render/animated.gif), which
the stand-in backend also serves as its sample (content/webads/animated.gif).

8x6 pixels, four colours (0 transparent-capable black, 1 red, 2 green, 3 blue), looping three
times, with three frames:
  1. the whole canvas red, 0.10 s;
  2. a green 4x2 patch at (2, 1) with colour 0 transparent, 0.01 s, then restored to background;
  3. a blue 2x2 patch at (6, 4), 0.50 s.
The image data is written uncompressed (a clear code every two literals), which every LZW
decoder reads.
"""
import struct
import sys

PALETTE = [(0, 0, 0), (255, 0, 0), (0, 255, 0), (0, 0, 255)]
MIN_CODE_SIZE = 2
CLEAR, END = 4, 5


def lzw(indices):
    codes = []
    for i, value in enumerate(indices):
        if i % 2 == 0:
            codes.append(CLEAR)
        codes.append(value)
    codes.append(END)
    bits, count, out = 0, 0, bytearray()
    for code in codes:
        bits |= code << count
        count += 3
        while count >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            count -= 8
    if count:
        out.append(bits & 0xFF)
    blocks = bytearray([MIN_CODE_SIZE])
    for start in range(0, len(out), 255):
        chunk = out[start:start + 255]
        blocks += bytes([len(chunk)]) + chunk
    return bytes(blocks + b"\x00")


def control(delay_cs, disposal, transparent=None):
    flags = (disposal << 2) | (1 if transparent is not None else 0)
    return b"\x21\xf9\x04" + struct.pack("<BHB", flags, delay_cs, transparent or 0) + b"\x00"


def image(left, top, width, height, indices):
    return b"\x2c" + struct.pack("<HHHHB", left, top, width, height, 0) + lzw(indices)


def main(path):
    gif = bytearray(b"GIF89a")
    gif += struct.pack("<HHBBB", 8, 6, 0xF1, 0, 0)  # global table of 4 colours
    for colour in PALETTE:
        gif += bytes(colour)
    gif += b"\x21\xff\x0bNETSCAPE2.0\x03\x01" + struct.pack("<H", 3) + b"\x00"
    gif += control(10, 1) + image(0, 0, 8, 6, [1] * 48)
    gif += control(1, 2, transparent=0) + image(2, 1, 4, 2, [2, 0, 2, 2, 2, 2, 0, 2])
    gif += control(50, 1) + image(6, 4, 2, 2, [3] * 4)
    gif += b"\x3b"
    with open(path, "wb") as out:
        out.write(gif)


if __name__ == "__main__":
    main(sys.argv[1])

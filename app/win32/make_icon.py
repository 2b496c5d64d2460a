#!/usr/bin/env python3
# Draws the program's icon, the same small tree as the Linux form's, in each
# size with ImageMagick and packs the sizes into app/win32/Ramus.ico: up to
# 64 pixels as 32-bit bitmaps, 256 pixels as a PNG, as Windows expects them.
# Every size has 8 bits per channel (ImageMagick's own depth, 16, would
# otherwise reach the PNG) and no metadata, so that the same script gives
# the same file. The packing is done here, not by ImageMagick's ICO writer,
# whose choice between bitmap and PNG and whose depths vary by version.
#   app/win32/make_icon.py
import math
import os
import struct
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SIZES = (16, 24, 32, 48, 64, 256)
PNG_FROM = 256  # this size and larger are stored as PNG


def branches(x, y, length, angle, levels, out):
    if levels == 0:
        return
    tx, ty = x + length * math.cos(angle), y - length * math.sin(angle)
    out.append((x, y, tx, ty))
    spread = math.pi / 6
    branches(tx, ty, length * 0.7, angle + spread, levels - 1, out)
    branches(tx, ty, length * 0.7, angle - spread, levels - 1, out)


def draw(size, png):
    lines = []
    branches(size / 2, size - 1, size * 0.3, math.pi / 2, 5, lines)
    commands = " ".join(f"line {a:.3f},{b:.3f} {c:.3f},{d:.3f}" for a, b, c, d in lines)
    # PNG32: 8-bit RGBA whatever the colours; -strip: no date chunks.
    subprocess.run(["convert", "-size", f"{size}x{size}", "xc:rgb(192,220,192)", "-stroke", "rgb(0,96,0)",
                    "-strokewidth", f"{max(size / 16, 1):.3f}", "-draw", commands, "-strip", "-depth", "8",
                    "PNG32:" + png], check=True)


def rgba(png, size):
    data = subprocess.run(["convert", png, "-depth", "8", "rgba:-"], check=True, capture_output=True).stdout
    assert len(data) == size * size * 4, png
    return data


def bitmap(pixels, size):
    # A DIB of twice the height (the colour rows, then the AND mask), rows
    # bottom up, BGRA; the alpha channel decides, so the mask is all zero.
    header = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, 0, 0, 0, 0, 0)
    rows = []
    for y in reversed(range(size)):
        row = pixels[y * size * 4:(y + 1) * size * 4]
        rows.append(b"".join(bytes((row[i + 2], row[i + 1], row[i], row[i + 3])) for i in range(0, len(row), 4)))
    mask_row = bytes(((size + 31) // 32) * 4)
    return header + b"".join(rows) + mask_row * size


def png_is_8_bit_rgba(data):
    # IHDR: bit depth at byte 24, colour type at 25 (6: RGBA).
    return data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR" and data[24] == 8 and data[25] == 6


with tempfile.TemporaryDirectory() as work:
    images = []
    for size in SIZES:
        png = os.path.join(work, f"{size}.png")
        draw(size, png)
        if size >= PNG_FROM:
            with open(png, "rb") as f:
                data = f.read()
            if not png_is_8_bit_rgba(data):
                raise SystemExit(f"{png}: not an 8-bit RGBA PNG")
        else:
            data = bitmap(rgba(png, size), size)
        images.append((size, data))

    icon = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for size, data in images:
        side = size if size < 256 else 0  # 0 stands for 256
        icon += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    icon += b"".join(data for _, data in images)
    with open(os.path.join(HERE, "Ramus.ico"), "wb") as f:
        f.write(icon)

#!/usr/bin/env python3
# Draws the program's icon, the same small tree as the Linux form's, in each
# size and packs the sizes into app/win32/Ramus.ico with ImageMagick.
#   app/win32/make_icon.py
import math
import os
import subprocess
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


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
    subprocess.run(["convert", "-size", f"{size}x{size}", "xc:rgb(192,220,192)", "-stroke", "rgb(0,96,0)",
                    "-strokewidth", f"{max(size / 16, 1):.3f}", "-draw", commands, png], check=True)


with tempfile.TemporaryDirectory() as work:
    pngs = []
    for size in (16, 24, 32, 48, 64, 256):
        png = os.path.join(work, f"{size}.png")
        draw(size, png)
        pngs.append(png)
    subprocess.run(["convert", *pngs, os.path.join(HERE, "Ramus.ico")], check=True)

#!/usr/bin/env python3
# SPDX-License-Identifier: Zlib
"""Draws a program's icon, a small picture of square cells drawn the way the
programs draw their windows (a checkered background and coloured cells), as
SVG, as PNG at any size and as a Windows .ico holding PNGs, all from one
drawing, so that every size shows the same picture.

  draw_icon.py --cell 16 --background "#181818" "#1e1e1e" \
      --palette "F=#dc3c3c/3" "b=#28a028/1" --rows "....F..." ... \
      [--maskable] [--svg out.svg] [--png 48 out.png]... [--ico out.ico 16 32 48 256]

--rows is the grid, top row first, one character per cell; '.' shows the
background. --background is one colour, or two that alternate like a checker
(the first where row + column is even). A --palette entry is
"<char>=#rrggbb[/inset]": the cell's colour and how far it is shrunk on every
side, in the units of --cell. --maskable draws it for a maskable icon (a web
app's, which the system cuts to a shape of its own): within a wider grid of
background cells, so that all but background lies inside the central circle,
80% of the side across, that every such shape keeps.

Uses only Python's standard library, so a build needs nothing else to draw it.
"""

import argparse
import math
import re
import struct
import sys
import zlib


def parse_colour(text, where="colour"):
    """(r, g, b) of "#rrggbb"; anything else stops the drawing, since the SVG
    would carry it as it is."""
    if not re.fullmatch(r"#[0-9a-fA-F]{6}", text):
        sys.exit(f"draw_icon: bad {where}: '{text}' is not #rrggbb")
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def drawing(cell, background, palette, rows):
    """The picture as (width, height, rects): rects in painting order, each
    (left, top, side, hex colour), in the units of cell."""
    for colour in background:
        parse_colour(colour, "background colour")
    columns = len(rows[0])
    colours = {}
    for entry in palette:
        match = re.fullmatch(r"(.)=([^/]*)(?:/([0-9]+))?", entry)
        if not match:
            sys.exit(f"draw_icon: bad palette entry '{entry}': an entry is <char>=#rrggbb[/inset]")
        parse_colour(match.group(2), f"colour in palette entry '{entry}'")
        inset = int(match.group(3) or 0)
        if 2 * inset >= cell:
            sys.exit(f"draw_icon: palette entry '{entry}' shrinks its cell to nothing (--cell {cell})")
        colours[match.group(1)] = (match.group(2), inset)
    rects = []
    for row, line in enumerate(rows):
        if len(line) != columns:
            sys.exit(f"draw_icon: row {row} has {len(line)} cells, not {columns}")
        for column, key in enumerate(line):
            x, y = column * cell, row * cell
            rects.append((x, y, cell, background[(row + column) % len(background)]))
            if key == ".":
                continue
            if key not in colours:
                sys.exit(f"draw_icon: no colour for '{key}'")
            colour, inset = colours[key]
            rects.append((x + inset, y + inset, cell - 2 * inset, colour))
    return columns * cell, len(rows) * cell, rects


def maskable(rows):
    """The rows within a border of background cells, as many on every side as
    needed for the square of the rows to fit in the circle of 80% of the
    whole side: its side at most 0.8 / sqrt(2) of the whole."""
    side = max(len(rows), len(rows[0]))
    border = math.ceil(side * (math.sqrt(2) / 0.8 - 1) / 2)
    blank = "." * (len(rows[0]) + 2 * border)
    return [blank] * border + ["." * border + row + "." * border for row in rows] + [blank] * border


def svg_text(width, height, rects):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
             f'viewBox="0 0 {width} {height}">']
    lines += [f'  <rect x="{x}" y="{y}" width="{s}" height="{s}" fill="{c}"/>' for x, y, s, c in rects]
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def raster(width, height, rects, size):
    """RGB pixels of a size x size picture: each rect painted over the ones
    before it with the share of each pixel that it covers, as a vector
    renderer would draw the SVG."""
    scale = size / max(width, height)
    pixels = [[0.0, 0.0, 0.0] for _ in range(size * size)]
    for x, y, side, colour in rects:
        rgb = parse_colour(colour)
        left, top, right, bottom = x * scale, y * scale, (x + side) * scale, (y + side) * scale
        for py in range(int(top), min(size, int(-(-bottom // 1)))):
            cover_y = min(bottom, py + 1) - max(top, py)
            if cover_y <= 0:
                continue
            for px in range(int(left), min(size, int(-(-right // 1)))):
                cover = cover_y * (min(right, px + 1) - max(left, px))
                if cover <= 0:
                    continue
                pixel = pixels[py * size + px]
                for i in range(3):
                    pixel[i] += (rgb[i] - pixel[i]) * cover
    return bytes(min(255, round(v)) for pixel in pixels for v in pixel)


def png_bytes(rgb, size):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    rows = b"".join(b"\0" + rgb[y * size * 3:(y + 1) * size * 3] for y in range(size))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def ico_bytes(images):
    """A .ico whose entries are PNGs (Windows Vista and later read them)."""
    header = struct.pack("<HHH", 0, 1, len(images))
    offset = len(header) + 16 * len(images)
    entries, data = b"", b""
    for size, png in images:
        side = 0 if size >= 256 else size
        entries += struct.pack("<BBBBHHII", side, side, 0, 0, 1, 24, len(png), offset + len(data))
        data += png
    return header + entries + data


def main():
    parser = argparse.ArgumentParser(description="Draws a program's icon.")
    parser.add_argument("--cell", type=int, required=True)
    parser.add_argument("--background", nargs="+", required=True)
    parser.add_argument("--palette", nargs="*", default=[])
    parser.add_argument("--rows", nargs="+", required=True)
    parser.add_argument("--maskable", action="store_true")
    parser.add_argument("--svg")
    parser.add_argument("--png", nargs=2, action="append", default=[], metavar=("SIZE", "FILE"))
    parser.add_argument("--ico", nargs="+", metavar="FILE SIZE")
    args = parser.parse_args()

    rows = maskable(args.rows) if args.maskable else args.rows
    width, height, rects = drawing(args.cell, args.background, args.palette, rows)
    if args.svg:
        with open(args.svg, "w", encoding="utf-8") as out:
            out.write(svg_text(width, height, rects))
    for size, path in args.png:
        with open(path, "wb") as out:
            out.write(png_bytes(raster(width, height, rects, int(size)), int(size)))
    if args.ico:
        path, sizes = args.ico[0], [int(s) for s in args.ico[1:]]
        images = [(size, png_bytes(raster(width, height, rects, size), size)) for size in sizes]
        with open(path, "wb") as out:
            out.write(ico_bytes(images))


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Draws the MP3 player's skin into assets/skin/ as PNG files.

The sprite strips are grids of equal cells: row 0 holds the normal faces, row 1 the pressed or
lit ones. The player reads a cell's left edge as round(strip width / columns x column), so in
the 114-pixel transport strip the third and fourth cells share the column x = 68: every button
face therefore has the same outline colour on its left and right edge, and the shared column
serves both without a seam.

Only the standard library is used (zlib and struct write the PNG files), so the art can be
redrawn anywhere: python3 scripts/draw_skin.py
"""

import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "skin")

# Palette: a dark slate body, recessed wells, cyan lights.
OUTLINE = (7, 9, 13)
BODY_TOP = (38, 45, 60)
BODY_BOTTOM = (19, 23, 32)
BEVEL_LIGHT = (74, 84, 104)
BEVEL_DARK = (9, 11, 16)
WELL = (13, 17, 25)
WELL_EDGE_DARK = (4, 6, 9)
WELL_EDGE_LIGHT = (60, 69, 88)
GROOVE = (44, 53, 70)
ACCENT = (73, 224, 255)
ACCENT_DIM = (28, 96, 118)
FACE_TOP = (96, 107, 128)
FACE_BOTTOM = (50, 58, 74)
FACE_HIGHLIGHT = (140, 151, 170)
FACE_SHADOW = (30, 35, 46)
LIT_TOP = (16, 22, 32)
LIT_BOTTOM = (30, 40, 56)
GLYPH = (232, 237, 244)
GLYPH_SHADOW = (22, 26, 34)


class Canvas:
    def __init__(self, width, height, colour=(0, 0, 0)):
        self.width = width
        self.height = height
        self.pixels = [[colour] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def get(self, x, y):
        return self.pixels[y][x]

    def blend(self, x, y, colour, amount):
        if 0 <= x < self.width and 0 <= y < self.height and amount > 0:
            self.put(x, y, mix(self.get(x, y), colour, min(amount, 1.0)))

    def fill(self, x, y, w, h, colour):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.put(xx, yy, colour)

    def gradient(self, x, y, w, h, top, bottom):
        for row in range(h):
            self.fill(x, y + row, w, 1, mix(top, bottom, row / max(h - 1, 1)))

    def frame(self, x, y, w, h, top_left, bottom_right):
        self.fill(x, y, w, 1, top_left)
        self.fill(x, y, 1, h, top_left)
        self.fill(x, y + h - 1, w, 1, bottom_right)
        self.fill(x + w - 1, y, 1, h, bottom_right)

    def well(self, x, y, w, h, colour=WELL):
        """A recessed box: dark upper and left edge, light lower and right edge."""
        self.fill(x, y, w, h, colour)
        self.frame(x, y, w, h, WELL_EDGE_DARK, WELL_EDGE_LIGHT)

    def plate(self, x, y, w, h):
        """A raised box."""
        self.gradient(x, y, w, h, mix(BODY_TOP, BEVEL_LIGHT, 0.25), BODY_BOTTOM)
        self.frame(x, y, w, h, BEVEL_LIGHT, BEVEL_DARK)

    def disc(self, cx, cy, r, colour):
        """A filled circle, its edge smoothed by 4 x 4 samples a pixel."""
        for y in range(int(cy - r) - 1, int(cy + r) + 2):
            for x in range(int(cx - r) - 1, int(cx + r) + 2):
                inside = sum(
                    1
                    for sy in range(4)
                    for sx in range(4)
                    if (x + (sx + 0.5) / 4 - cx) ** 2 + (y + (sy + 0.5) / 4 - cy) ** 2 <= r * r
                )
                self.blend(x, y, colour, inside / 16)

    def pattern(self, x, y, rows, colour):
        for dy, row in enumerate(rows):
            for dx, mark in enumerate(row):
                if mark == "#":
                    self.put(x + dx, y + dy, colour)

    def paste(self, other, x, y):
        for yy in range(other.height):
            for xx in range(other.width):
                self.put(x + xx, y + yy, other.get(xx, yy))

    def save(self, name):
        raw = b"".join(b"\x00" + bytes(c for pixel in row for c in pixel) for row in self.pixels)

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(png)


def mix(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def size_of(rows):
    return max(len(r) for r in rows), len(rows)


def mirrored(rows):
    return [row[::-1] for row in rows]


# Glyphs, "#" marks a pixel.
PLAY = ["#....", "###..", "####.", "#####", "####.", "###..", "#...."]
PAUSE = ["##.##", "##.##", "##.##", "##.##", "##.##", "##.##", "##.##"]
STOP = ["######"] * 6
PREVIOUS = ["#...#..#", "#..##.##", "#.######", "########", "#.######", "#..##.##", "#...#..#"]
NEXT = mirrored(PREVIOUS)
INTRO = ["###", ".#.", ".#.", ".#.", ".#.", ".#.", "###"]
MUTE = ["..#....", ".##....", "###.#.#", "###..#.", "###.#.#", ".##....", "..#...."]
REPEAT = ["....#..", "######.", "#...#..", "#.....#", "..#...#", ".######", "..#...."]
SHUFFLE = [".....#.", "##...##", "..#.#..", "...#...", "..#.#..", "##...##", ".....#."]
EARLIER = ["...##", "..##.", ".##..", "##...", ".##..", "..##.", "...##"]
LATER = mirrored(EARLIER)
LIST = ["#.#####", ".......", "#.#####", ".......", "#.#####", ".......", "#.#####"]
MINIMISE = [".......", ".......", ".......", ".......", ".......", "#######", "#######"]
MINI_MASK = ["#######", "#######", "#.....#", "#.....#", "#######"]
CLOSE = ["##...##", "###.###", ".#####.", "..###..", ".#####.", "###.###", "##...##"]

MINI_PREVIOUS = ["#...#", "#..##", "#.###", "#..##", "#...#"]
MINI_PLAY = ["#..", "##.", "###", "##.", "#.."]
MINI_PAUSE = ["##.##"] * 5
MINI_STOP = ["####"] * 4
MINI_NEXT = mirrored(MINI_PREVIOUS)
MINI_FULL = ["#####", "#####", "#...#", "#...#", "#####"]
MINI_CLOSE = ["#...#", ".#.#.", "..#..", ".#.#.", "#...#"]

# A 5 x 7 face for the name on the backdrops.
LETTERS = {
    "J": ["..###", "...#.", "...#.", "...#.", "#..#.", "#..#.", ".##.."],
    "U": ["#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "O": [".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
}


def lettering(canvas, x, y, text, colour, shadow=None):
    for letter in text:
        if shadow:
            canvas.pattern(x + 1, y + 1, LETTERS[letter], shadow)
        canvas.pattern(x, y, LETTERS[letter], colour)
        x += 6


def button_face(w, h, glyph, lit):
    """One button cell: an outline the same on both sides, a raised face or, lit, a sunken one
    whose glyph shines and sits one pixel lower and further right."""
    cell = Canvas(w, h, OUTLINE)
    if lit:
        cell.gradient(1, 1, w - 2, h - 2, LIT_TOP, LIT_BOTTOM)
        cell.fill(1, 1, w - 2, 1, BEVEL_DARK)
        cell.fill(1, 1, 1, h - 2, BEVEL_DARK)
        cell.fill(2, h - 2, w - 3, 1, ACCENT_DIM)
    else:
        cell.gradient(1, 1, w - 2, h - 2, FACE_TOP, FACE_BOTTOM)
        cell.fill(1, 1, w - 2, 1, FACE_HIGHLIGHT)
        cell.fill(1, h - 2, w - 2, 1, FACE_SHADOW)
    gw, gh = size_of(glyph)
    gx = (w - gw) // 2 + (1 if lit else 0)
    gy = (h - gh) // 2 + (1 if lit else 0)
    if lit:
        for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
            for y, row in enumerate(glyph):
                for x, mark in enumerate(row):
                    if mark == "#":
                        cell.blend(gx + x + dx, gy + y + dy, ACCENT, 0.25)
        cell.pattern(gx, gy, glyph, ACCENT)
    else:
        cell.pattern(gx + 1, gy + 1, glyph, GLYPH_SHADOW)
        cell.pattern(gx, gy, glyph, GLYPH)
    return cell


def strip(width, height, columns, glyphs):
    """Cells laid at the lefts the player computes; later cells overwrite a shared column."""
    canvas = Canvas(width, height, OUTLINE)
    cell_w = round(width / columns)
    cell_h = round(height / 2)
    for row in range(2):
        for column, glyph in enumerate(glyphs):
            left = round(width / columns * column)
            canvas.paste(button_face(cell_w, cell_h, glyph, row == 1), left, row * cell_h)
    return canvas


def discos():
    """Position thumb, volume knob and album button, 9 x 9 each, on the wells they sit in."""
    canvas = Canvas(27, 18, WELL)
    for row, lit in enumerate((False, True)):
        top = row * 9
        body = ACCENT if lit else (170, 180, 198)
        edge = ACCENT_DIM if lit else (84, 94, 112)
        # Thumb: a rounded slab with a grip line across the track.
        canvas.fill(1, top + 1, 7, 7, edge)
        canvas.fill(2, top + 1, 5, 7, body)
        canvas.fill(1, top + 2, 7, 5, body)
        canvas.fill(4, top + 2, 1, 5, edge)
        canvas.fill(1, top + 1, 1, 1, WELL)
        canvas.fill(7, top + 1, 1, 1, WELL)
        canvas.fill(1, top + 7, 1, 1, WELL)
        canvas.fill(7, top + 7, 1, 1, WELL)
        # Knob: a round cap with a grip line along the track's run.
        canvas.disc(9 + 4.5, top + 4.5, 4.2, edge)
        canvas.disc(9 + 4.5, top + 4.5, 3.4, body)
        canvas.fill(9 + 2, top + 4, 5, 1, edge)
        # Album button: a small disc with its hole.
        canvas.disc(18 + 4.5, top + 4.5, 4.2, body)
        canvas.disc(18 + 4.5, top + 4.5, 2.0, edge)
        canvas.disc(18 + 4.5, top + 4.5, 0.9, WELL)
    return canvas


def body(canvas):
    canvas.gradient(0, 0, canvas.width, canvas.height, BODY_TOP, BODY_BOTTOM)
    canvas.frame(0, 0, canvas.width, canvas.height, OUTLINE, OUTLINE)
    canvas.frame(1, 1, canvas.width - 2, canvas.height - 2, BEVEL_LIGHT, BEVEL_DARK)


def spectrum(canvas, x, y, w, h):
    """A row of level bars, lit from the bottom, with their peak marks."""
    bars = (w - 4) // 4
    for i in range(bars):
        level = 0.5 + 0.3 * math.sin(i * 0.55) + 0.18 * math.sin(i * 1.7 + 1.0)
        height = max(2, round((h - 6) * level))
        bx = x + 3 + i * 4
        for j in range(height):
            colour = mix(ACCENT_DIM, ACCENT, j / max(h - 6, 1))
            canvas.fill(bx, y + h - 3 - j, 3, 1, colour if j % 2 == 0 else mix(colour, WELL, 0.55))
        canvas.fill(bx, y + h - 3 - height - 2, 3, 1, ACCENT_DIM)


def panel():
    """The player's backdrop, 421 x 191. The wells lie under the labels, the title strip, the two
    tracks and the list, so white text and the list stay readable."""
    canvas = Canvas(421, 191)
    body(canvas)
    # Header with the name and the groove of the six small buttons (9 to 14, top 2).
    canvas.gradient(2, 2, 417, 13, mix(BODY_TOP, BEVEL_LIGHT, 0.35), BODY_TOP)
    canvas.fill(2, 15, 417, 1, BEVEL_DARK)
    lettering(canvas, 8, 5, "JUKORA", ACCENT, GLYPH_SHADOW)
    canvas.fill(46, 11, 120, 1, ACCENT_DIM)
    canvas.well(241, 0, 153, 16, OUTLINE)
    # The title label (7, 17) and the level display under it.
    canvas.well(4, 16, 164, 17)
    canvas.well(4, 35, 164, 51)
    spectrum(canvas, 6, 36, 160, 49)
    # The four mode buttons (top 90) on their plate.
    canvas.plate(28, 87, 111, 19)
    # Bit rate and frequency labels (top 108), the title strip's frame, the time row.
    canvas.well(4, 107, 164, 15)
    canvas.frame(9, 123, 154, 14, OUTLINE, OUTLINE)
    canvas.well(4, 137, 164, 13)
    # The position track: 139 pixels under the time row; its thumb's corners match the well.
    canvas.fill(17, 152, 139, 9, WELL)
    canvas.frame(16, 151, 141, 11, WELL_EDGE_DARK, WELL_EDGE_LIGHT)
    canvas.fill(19, 156, 135, 1, GROOVE)
    for tick in range(0, 139, 16):
        canvas.fill(17 + tick + 4, 153, 1, 2, GROOVE)
    # The transport buttons (top 164) on their plate.
    canvas.plate(27, 162, 121, 23)
    # The volume track at 169, 48, with + above and - below.
    canvas.fill(169, 48, 9, 98, WELL)
    canvas.frame(168, 47, 11, 100, WELL_EDGE_DARK, WELL_EDGE_LIGHT)
    canvas.fill(173, 50, 1, 94, GROOVE)
    canvas.pattern(171, 39, ["..#..", "..#..", "#####", "..#..", "..#.."], ACCENT)
    canvas.pattern(171, 151, ["#####"], ACCENT)
    # Separator, then the list and cover area, then a speaker grille.
    canvas.fill(180, 17, 1, 172, BEVEL_DARK)
    canvas.fill(181, 17, 1, 172, BEVEL_LIGHT)
    canvas.well(183, 19, 208, 170)
    for y in range(24, 186, 5):
        for x in range(399, 416, 5):
            canvas.disc(x + 1.5, y + 1.5, 1.4, WELL_EDGE_DARK)
    return canvas


def mini_panel():
    """The mini player's backdrop, 284 x 42: time (7, 13), title strip (47, 14), seven buttons
    at top 16 from left 183."""
    canvas = Canvas(284, 42)
    body(canvas)
    canvas.well(5, 11, 40, 15)
    canvas.frame(46, 13, 126, 13, OUTLINE, OUTLINE)
    canvas.plate(179, 12, 101, 17)
    lettering(canvas, 7, 31, "JUKORA", ACCENT_DIM)
    canvas.fill(46, 34, 126, 1, ACCENT_DIM)
    return canvas


def main():
    os.makedirs(OUT, exist_ok=True)
    strip(114, 36, 5, [PREVIOUS, PLAY, PAUSE, STOP, NEXT]).save("botones.png")
    strip(140, 26, 10, [INTRO, MUTE, REPEAT, SHUFFLE, EARLIER, LIST, LATER, MINIMISE, MINI_MASK, CLOSE]).save("menu.png")
    discos().save("discos.png")
    panel().save("panel.png")
    strip(77, 16, 7, [MINI_PREVIOUS, MINI_PLAY, MINI_PAUSE, MINI_STOP, MINI_NEXT, MINI_FULL, MINI_CLOSE]).save(
        "mini_botones.png"
    )
    mini_panel().save("mini_panel.png")


if __name__ == "__main__":
    main()

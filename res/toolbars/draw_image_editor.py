#!/usr/bin/env python3
"""Draws the image editor's tools strip (16 x 15 images in the standard colours, in the order
of its toolbar resource: pencil, fill, select colour, line, rectangle, ellipse, copy, paste,
clear) and the cursors of its drawing tools (32 x 32, one bit, each with its hot spot).

Run from the repository root: python3 res/toolbars/draw_image_editor.py
"""
import struct
import sys

sys.path.insert(0, 'res/toolbars')
from draw_toolbars import (strip_bytes, copy, paste, K, MAROON, GREY, WHITE, RED,  # noqa: E402
                           BLUE, YELLOW, OLIVE)


def pencil(im):
    for i in range(9):
        im.set(4 + i, 11 - i, YELLOW)
        im.set(5 + i, 11 - i, OLIVE)
        im.set(3 + i, 11 - i, K)
    im.set(13, 2, MAROON)
    im.set(14, 2, MAROON)
    im.set(13, 1, MAROON)
    im.set(2, 13, K)
    im.set(3, 12, K)
    im.set(2, 12, K)


def fill(im):
    for i in range(5):
        im.hline(5 - i // 2, 9 + i // 2, 4 + i, GREY)
    im.rect(3, 6, 11, 12, GREY, K)
    im.vline(12, 7, 12, BLUE)
    im.vline(13, 8, 13, BLUE)
    im.set(13, 14, BLUE)


def select_color(im):
    for i in range(6):
        im.set(3 + i, 12 - i, K)
        im.set(4 + i, 12 - i, GREY)
    im.rect(9, 2, 13, 6, K, K)
    im.set(2, 13, BLUE)


def line(im):
    for i in range(11):
        im.set(2 + i, 12 - i, K)


def rectangle(im):
    im.rect(2, 3, 13, 11, None, K)


def ellipse(im):
    rows = [(6, 9), (4, 11), (3, 12), (2, 13), (2, 13), (3, 12), (4, 11), (6, 9)]
    for y, (x0, x1) in enumerate(rows, start=3):
        im.set(x0, y, K)
        im.set(x1, y, K)
    im.hline(7, 8, 2, K)
    im.hline(4, 5, 3, K)
    im.hline(10, 11, 3, K)
    im.hline(4, 5, 10, K)
    im.hline(10, 11, 10, K)
    im.hline(7, 8, 11, K)


def clear(im):
    im.rect(3, 2, 12, 12, WHITE, K)
    for i in range(-3, 4):
        im.set(7 + i, 7 + i, RED)
        im.set(8 + i, 7 + i, RED)
        im.set(7 + i, 7 - i, RED)
        im.set(8 + i, 7 - i, RED)


STRIP = [pencil, fill, select_color, line, rectangle, ellipse, copy, paste, clear]


def cursor_bytes(rows, hot):
    """A 32 x 32 one-bit cursor from rows of 'X' (black), '.' (white) and ' ' (clear)."""
    grid = [[' '] * 32 for _ in range(32)]
    for y, text in enumerate(rows):
        for x, ch in enumerate(text):
            grid[y][x] = ch
    xor_rows = []
    and_rows = []
    for y in range(31, -1, -1):
        xor_bits = 0
        and_bits = 0
        for x in range(32):
            bit = 1 << (31 - x)
            if grid[y][x] == ' ':
                and_bits |= bit
            elif grid[y][x] == '.':
                xor_bits |= bit
        xor_rows.append(struct.pack('>I', xor_bits))
        and_rows.append(struct.pack('>I', and_bits))
    header = struct.pack('<IiiHHIIiiII', 40, 32, 64, 1, 1, 0, 256, 0, 0, 2, 0)
    palette = struct.pack('<BBBBBBBB', 0, 0, 0, 0, 255, 255, 255, 0)
    image = header + palette + b''.join(xor_rows) + b''.join(and_rows)
    directory = struct.pack('<HHH', 0, 2, 1) + struct.pack('<BBBBHHII', 32, 32, 0, 0, hot[0],
                                                            hot[1], len(image), 22)
    return directory + image


# A small cross marks the hot spot of the shape tools; the shape follows beside it.
CROSS = [
    "    X     ",
    "    X     ",
    "    X     ",
    "    X     ",
    "XXXX XXXX ",
    "    X     ",
    "    X     ",
    "    X     ",
    "    X     ",
]


def with_cross(shape):
    rows = [r + ' ' * 6 for r in CROSS]
    return rows + shape


CURSORS = {
    'EditPencil': ([
        "          XX",
        "         X..X",
        "        X..XX",
        "       X..X.X",
        "      X..X.X",
        "     X..X.X",
        "    X..X.X",
        "   X..X.X",
        "  X.X.X.X",
        "  XX.X.X",
        " X...XX",
        " X..XX",
        "X.XX",
        "XX",
    ], (0, 13)),
    'EditFill': ([
        "     X",
        "    X.X",
        "   X...X",
        "  X.....X",
        " X.......X",
        "X.........X",
        " X.......X X",
        "  X.....X  X",
        "   X...X   XX",
        "    X.X    XX",
        "     X",
    ], (11, 9)),
    'EditLine': (with_cross([
        "          X",
        "           X",
        "            X",
        "             X",
    ]), (4, 4)),
    'EditRect': (with_cross([
        "      XXXXXXXX",
        "      X......X",
        "      X......X",
        "      XXXXXXXX",
    ]), (4, 4)),
    'EditEllipse': (with_cross([
        "        XXXX",
        "      XX....XX",
        "      XX....XX",
        "        XXXX",
    ]), (4, 4)),
    'EditPicker': ([
        "           XXX",
        "          X...X",
        "         X....X",
        "       XXX...X",
        "      X.X...X",
        "     X...XX",
        "    X...X.X",
        "   X...X",
        "  X...X",
        " X...X",
        " X..X",
        "X.XX",
        "XX",
    ], (0, 12)),
}


if __name__ == '__main__':
    with open('toolkit/bars/resources/ImageEditorTools.bmp', 'wb') as f:
        f.write(strip_bytes(STRIP))
    for name, (rows, hot) in CURSORS.items():
        with open(f'toolkit/bars/resources/{name}.cur', 'wb') as f:
            f.write(cursor_bytes(rows, hot))

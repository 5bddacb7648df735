#!/usr/bin/env python3
"""Draws ShortcutImages.bmp: the demo's large shortcut-bar images, six 32 x 32 cells in 24 bits
on magenta (the transparent colour): calendar, chart, people, document, clock, flag."""
import struct

W, H, N = 32, 32, 6
MAGENTA = (255, 0, 255)
px = [[MAGENTA for _ in range(W * N)] for _ in range(H)]


def rect(cell, x0, y0, x1, y1, colour):
    for y in range(y0, y1):
        for x in range(x0, x1):
            px[y][cell * W + x] = colour


def frame(cell, x0, y0, x1, y1, colour):
    rect(cell, x0, y0, x1, y0 + 1, colour)
    rect(cell, x0, y1 - 1, x1, y1, colour)
    rect(cell, x0, y0, x0 + 1, y1, colour)
    rect(cell, x1 - 1, y0, x1, y1, colour)


def disc(cell, cx, cy, r, colour):
    for y in range(H):
        for x in range(W):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                px[y][cell * W + x] = colour


BLACK, WHITE, RED, BLUE = (0, 0, 0), (255, 255, 255), (200, 30, 30), (30, 70, 190)
GREEN, YELLOW, GREY = (30, 150, 60), (240, 200, 40), (128, 128, 128)

# Calendar: a white sheet with a red head and a grid of days.
rect(0, 4, 5, 28, 28, WHITE)
rect(0, 4, 5, 28, 11, RED)
frame(0, 4, 5, 28, 28, BLACK)
for gy in range(13, 27, 4):
    for gx in range(7, 26, 5):
        rect(0, gx, gy, gx + 3, gy + 2, GREY)
# Chart: three bars on an axis.
rect(1, 4, 27, 29, 28, BLACK)
rect(1, 4, 4, 5, 28, BLACK)
rect(1, 8, 16, 13, 27, BLUE)
rect(1, 15, 8, 20, 27, GREEN)
rect(1, 22, 12, 27, 27, RED)
# People: two heads and shoulders.
disc(2, 11, 10, 5, YELLOW)
rect(2, 4, 17, 18, 28, BLUE)
disc(2, 21, 12, 5, YELLOW)
rect(2, 15, 19, 28, 28, GREEN)
# Document: a sheet with lines of text.
rect(3, 7, 3, 25, 29, WHITE)
frame(3, 7, 3, 25, 29, BLACK)
for ly in range(8, 26, 4):
    rect(3, 10, ly, 22, ly + 1, GREY)
# Clock: a face with two hands.
disc(4, 16, 16, 13, BLACK)
disc(4, 16, 16, 11, WHITE)
rect(4, 15, 7, 17, 17, BLACK)
rect(4, 16, 15, 24, 17, RED)
# Flag: a pole and a cloth.
rect(5, 7, 3, 9, 29, BLACK)
rect(5, 9, 4, 26, 16, RED)
rect(5, 9, 8, 26, 10, WHITE)

row_bytes = W * N * 3
pixels = b"".join(
    bytes(c for (r, g, b) in px[y] for c in (b, g, r)) for y in reversed(range(H)))
info = struct.pack("<IiiHHIIiiII", 40, W * N, H, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
header = struct.pack("<2sIHHI", b"BM", 14 + 40 + len(pixels), 0, 0, 54)
with open(__file__.replace("draw_shortcut_images.py", "ShortcutImages.bmp"), "wb") as out:
    out.write(header + info + pixels)

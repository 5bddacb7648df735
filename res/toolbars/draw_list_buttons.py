#!/usr/bin/env python3
"""Draws the four caption-button images of the toolkit's editable list box (16 x 15, 4-bit,
silver is transparent): New, Delete, Move Item Up, Move Item Down.

Run from the repository root: python3 res/toolbars/draw_list_buttons.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from draw_toolbars import K, NAVY, RED, WHITE, YELLOW, strip_bytes  # noqa: E402


def new_item(im):
    # An empty row with a spark at its corner.
    im.rect(2, 5, 11, 11, WHITE, K)
    for (x, y) in ((12, 1), (12, 2), (12, 4), (12, 5), (10, 3), (11, 3), (13, 3), (14, 3)):
        im.set(x, y, YELLOW)
    im.set(12, 3, K)


def delete_item(im):
    for i in range(7):
        for dx in (0, 1):
            im.set(4 + i + dx, 4 + i, RED)
            im.set(10 - i + dx, 4 + i, RED)


def move_up(im):
    im.arrow(7, 3, 'up', NAVY, 4)
    for y in range(8, 12):
        im.hline(6, 8, y, NAVY)


def move_down(im):
    im.arrow(7, 11, 'down', NAVY, 4)
    for y in range(3, 7):
        im.hline(6, 8, y, NAVY)


if __name__ == '__main__':
    for name, draw in (('ListNew', new_item), ('ListDelete', delete_item), ('ListUp', move_up),
                       ('ListDown', move_down)):
        with open(f'toolkit/bars/resources/{name}.bmp', 'wb') as f:
            f.write(strip_bytes([draw]))

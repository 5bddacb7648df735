#!/usr/bin/env python3
"""Draws the report dialogs' pictures as 24-bit bitmaps: a preview for each report and group of
the report list, and a tall picture beside each page of the report wizard. Run it in this folder;
it rewrites the .bmp files."""
import struct

PREVIEW = (189, 145)
PAGE = (96, 230)


def save(path, width, height, pixel):
    row = (width * 3 + 3) & ~3
    data = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            line += bytes((b, g, r))
        data += line + bytes(row - len(line))
    header = struct.pack('<2sIHHI', b'BM', 54 + len(data), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, 'wb') as out:
        out.write(header + info + data)


def blend(a, b, t):
    return tuple(int(a[i] + (b[i] - a[i]) * t) for i in range(3))


def picture(seed, size, kind):
    width, height = size
    hue = [(70, 110, 170), (60, 140, 100), (170, 110, 50), (120, 80, 150), (40, 130, 140)][seed % 5]
    light = blend(hue, (255, 255, 255), 0.75)
    bars = [(seed * 7 + i * 13) % 5 + 2 for i in range(8)]

    def pixel(x, y):
        colour = blend(light, hue, y / height)
        left, top, right, bottom = width // 8, height // 8, width * 7 // 8, height * 7 // 8
        if left <= x < right and top <= y < bottom:
            colour = (250, 250, 250)
            inner_x, inner_y = x - left, y - top
            span = right - left
            if kind == 'chart':
                slot = inner_x * 8 // span
                level = (bottom - top) * bars[slot] // 8
                if inner_x % (span // 8) > 2 and inner_y > (bottom - top) - level - 4:
                    colour = blend(hue, (0, 0, 0), 0.2 if slot % 2 else 0.0)
            elif inner_y % 12 in (0, 1) or inner_x % (span // 3) == 0:
                colour = blend(hue, (255, 255, 255), 0.35)
            if x in (left, right - 1) or y in (top, bottom - 1):
                colour = (90, 90, 90)
        return colour

    return pixel


previews = list(range(244, 256)) + [258] + list(range(400, 406))
for index, number in enumerate(previews):
    kind = 'chart' if number >= 253 else 'table'
    save('Report%d.bmp' % number, *PREVIEW, picture(index, PREVIEW, kind))
for index, number in enumerate([238, 239, 240, 241, 259, 261]):
    save('Report%d.bmp' % number, *PAGE, picture(index + 2, PAGE, 'table'))

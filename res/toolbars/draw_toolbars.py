#!/usr/bin/env python3
"""Draws the program's toolbar strips (16 x 15 images side by side, 4-bit BMP in the
standard colours; silver is the button face), the toolkit's drag cursors, its print-preview
strip (16 x 16 images) and the default image of user tools.

Run from the repository root: python3 res/toolbars/draw_toolbars.py
"""
import struct

# The sixteen standard colours: the order of the strips' colour table.
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
    (0, 128, 128), (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
K, MAROON, GREEN, OLIVE, NAVY, PURPLE, TEAL, FACE, GREY, RED, LIME, YELLOW, BLUE, PINK, AQUA, WHITE = range(16)
W, H = 16, 15


class Image:
    def __init__(self, height=H):
        self.height = height
        self.px = [[FACE] * W for _ in range(height)]

    def set(self, x, y, c):
        if 0 <= x < W and 0 <= y < self.height:
            self.px[y][x] = c

    def rect(self, x0, y0, x1, y1, fill=None, edge=K):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                border = x in (x0, x1) or y in (y0, y1)
                if border and edge is not None:
                    self.set(x, y, edge)
                elif not border and fill is not None:
                    self.set(x, y, fill)

    def hline(self, x0, x1, y, c):
        for x in range(x0, x1 + 1):
            self.set(x, y, c)

    def vline(self, x, y0, y1, c):
        for y in range(y0, y1 + 1):
            self.set(x, y, c)

    def page(self, x=3, y=1, w=9, h=13):
        self.rect(x, y, x + w, y + h, WHITE)
        for i in range(3):
            self.set(x + w - i, y + i, FACE)
        self.vline(x + w - 3, y, y + 3, K)
        self.hline(x + w - 3, x + w, y + 3, K)
        self.set(x + w - 2, y + 1, K)
        self.set(x + w - 1, y + 2, K)

    def text_lines(self, x0, x1, ys, c=GREY):
        for y in ys:
            self.hline(x0, x1, y, c)

    def arrow(self, x, y, direction, c, size=3):
        for i in range(size + 1):
            for j in range(-i, i + 1):
                if direction == 'up':
                    self.set(x + j, y + i, c)
                elif direction == 'down':
                    self.set(x + j, y - i, c)
                elif direction == 'left':
                    self.set(x + i, y + j, c)
                else:
                    self.set(x - i, y + j, c)

    def plus(self, x, y, c=GREEN):
        self.hline(x - 2, x + 2, y, c)
        self.vline(x, y - 2, y + 2, c)
        self.hline(x - 2, x + 2, y + 1, c)
        self.vline(x + 1, y - 2, y + 2, c)

    def cross(self, x, y, c=RED):
        for i in range(-2, 3):
            self.set(x + i, y + i, c)
            self.set(x + i + 1, y + i, c)
            self.set(x + i, y - i, c)
            self.set(x + i + 1, y - i, c)

    def gantt(self, rows, c=BLUE):
        for (y, x0, x1) in rows:
            self.rect(x0, y, x1, y + 2, c, NAVY)

    def person(self, x, y, c=TEAL):
        self.rect(x + 1, y, x + 3, y + 2, YELLOW, K)
        self.rect(x, y + 3, x + 4, y + 8, c, K)

    def magnifier(self, x, y):
        self.rect(x, y, x + 6, y + 6, WHITE, K)
        for i in range(4):
            self.set(x + 6 + i, y + 6 + i, K)
            self.set(x + 7 + i, y + 6 + i, K)


def new_file(im):
    im.page()


def new_project(im):
    im.page(1, 1, 8, 12)
    im.gantt([(4, 3, 6), (8, 5, 8)])
    im.plus(12, 11)


def open_file(im):
    im.rect(1, 5, 11, 13, YELLOW, K)
    im.rect(1, 3, 5, 5, YELLOW, K)
    for i in range(5):
        im.hline(4 + i, 14 - i, 13 - i, OLIVE)
    im.arrow(12, 1, 'down', K, 2)


def save(im):
    im.rect(1, 1, 14, 13, NAVY, K)
    im.rect(4, 1, 11, 6, WHITE, K)
    im.rect(5, 9, 10, 13, GREY, K)
    im.vline(6, 10, 12, K)


def cut(im):
    for i in range(6):
        im.set(5 + i // 2, 1 + i, K)
        im.set(10 - i // 2, 1 + i, K)
    im.rect(2, 8, 6, 12, None, NAVY)
    im.rect(9, 8, 13, 12, None, NAVY)


def copy(im):
    im.page(1, 1, 7, 9)
    im.page(6, 4, 7, 9)
    im.text_lines(8, 11, [8, 10], NAVY)


def paste(im):
    im.rect(1, 2, 10, 13, OLIVE, K)
    im.rect(3, 1, 8, 3, GREY, K)
    im.page(6, 5, 7, 8)


def print_preview(im):
    im.page(1, 1, 9, 12)
    im.text_lines(3, 7, [4, 6, 8])
    im.magnifier(7, 5)


def print_(im):
    im.rect(1, 6, 14, 11, GREY, K)
    im.rect(4, 1, 11, 6, WHITE, K)
    im.rect(4, 11, 11, 13, WHITE, K)
    im.set(12, 8, LIME)


def undo(im):
    for x in range(4, 12):
        im.set(x, 5, NAVY)
        im.set(x, 6, NAVY)
    im.vline(12, 6, 11, NAVY)
    im.vline(11, 6, 11, NAVY)
    im.arrow(2, 5, 'left', NAVY, 3)


def redo(im):
    for x in range(4, 12):
        im.set(x, 5, NAVY)
        im.set(x, 6, NAVY)
    im.vline(3, 6, 11, NAVY)
    im.vline(4, 6, 11, NAVY)
    im.arrow(13, 5, 'right', NAVY, 3)


def zoom(sign):
    def draw(im):
        im.magnifier(1, 1)
        im.hline(2, 6, 4, K)
        if sign == '+':
            im.vline(4, 2, 6, K)
    return draw


def projects(im):
    im.rect(1, 2, 14, 12, WHITE, K)
    im.text_lines(3, 12, [5, 7, 9], NAVY)
    im.rect(1, 2, 14, 3, NAVY, K)


def resource_sheet(im):
    im.rect(1, 1, 14, 13, WHITE, K)
    for y in (4, 7, 10):
        im.hline(1, 14, y, GREY)
    im.vline(5, 1, 13, GREY)
    im.person(8, 4)


def gantt_chart(im):
    im.rect(1, 1, 14, 13, WHITE, K)
    im.gantt([(2, 2, 7), (6, 5, 11), (10, 9, 13)])


def calendar(im):
    im.rect(1, 2, 14, 13, WHITE, K)
    im.rect(1, 2, 14, 4, MAROON, K)
    for y in (7, 10):
        for x in (3, 6, 9, 12):
            im.set(x, y, K)


def workspace_properties(im):
    im.rect(1, 1, 14, 13, WHITE, K)
    im.rect(1, 1, 14, 3, NAVY, K)
    im.text_lines(3, 12, [6, 8, 10], GREY)


def project_properties(im):
    im.page(1, 1, 9, 12)
    im.gantt([(5, 3, 7)])
    im.rect(9, 8, 14, 13, YELLOW, K)


def delete_project(im):
    im.page(1, 1, 9, 12)
    im.gantt([(5, 3, 7)])
    im.cross(11, 10)


def reports(im):
    im.page(2, 1, 10, 13)
    im.vline(5, 8, 11, BLUE)
    im.vline(7, 5, 11, RED)
    im.vline(9, 9, 11, GREEN)


def add_resource(im):
    im.person(2, 2)
    im.plus(12, 9)


def edit_resource(im):
    im.person(2, 2)
    for i in range(5):
        im.set(9 + i, 13 - i, MAROON)
        im.set(10 + i, 13 - i, YELLOW)


def delete_resource(im):
    im.person(2, 2)
    im.cross(11, 9)


def link(linked):
    def draw(im):
        im.rect(1, 5, 6, 9, None, GREY if not linked else NAVY)
        im.rect(9, 5, 14, 9, None, GREY if not linked else NAVY)
        if linked:
            im.hline(4, 11, 7, NAVY)
        else:
            im.cross(8, 7)
    return draw


def insert_task(im):
    im.gantt([(2, 2, 8), (10, 6, 12)])
    im.plus(11, 5)


def add_subtask(im):
    im.gantt([(2, 1, 9)])
    im.gantt([(8, 5, 11)], TEAL)
    im.plus(13, 12)


def delete_task(im):
    im.gantt([(2, 2, 9), (10, 4, 11)])
    im.cross(11, 6)


def move(direction):
    def draw(im):
        im.gantt([(6, 6, 14)])
        if direction == 'up':
            im.arrow(3, 1, 'up', GREEN, 3)
            im.vline(3, 4, 12, GREEN)
        else:
            im.arrow(3, 13, 'down', GREEN, 3)
            im.vline(3, 2, 10, GREEN)
    return draw


def dent(direction):
    def draw(im):
        im.text_lines(1, 14, [1, 13], NAVY)
        im.text_lines(7, 14, [5, 9], NAVY)
        im.arrow(5 if direction == 'right' else 1, 7, direction, GREEN, 3)
    return draw


def task_information(im):
    im.rect(2, 1, 13, 13, WHITE, K)
    im.rect(7, 3, 8, 4, BLUE, None)
    im.rect(7, 6, 8, 11, BLUE, None)
    im.vline(7, 6, 11, BLUE)
    im.vline(8, 3, 4, BLUE)
    im.vline(8, 6, 11, BLUE)


def assign_resources(im):
    im.person(1, 1)
    im.person(6, 3, GREEN)
    im.gantt([(11, 4, 14)])


def predecessors(im):
    im.gantt([(2, 1, 6), (10, 9, 14)])
    im.vline(5, 5, 11, K)
    im.hline(5, 8, 11, K)
    im.arrow(8, 11, 'right', K, 2)


def subtasks(show, all_levels):
    def draw(im):
        im.gantt([(1, 1, 10)])
        if show:
            im.gantt([(6, 5, 13)], TEAL)
            if all_levels:
                im.gantt([(11, 8, 14)], TEAL)
        sign_y = 11
        im.rect(1, sign_y - 3, 5, sign_y + 1, WHITE, K)
        im.hline(2, 4, sign_y - 1, K)
        if not show:
            im.vline(3, sign_y - 2, sign_y, K)
    return draw


def go_to_task(im):
    im.gantt([(6, 7, 14)])
    im.hline(1, 5, 7, NAVY)
    im.arrow(6, 7, 'right', NAVY, 3)


def print_setup(im):
    print_(im)
    im.rect(10, 9, 14, 13, YELLOW, K)


def save_as(im):
    save(im)
    for i in range(5):
        im.set(9 + i, 13 - i, MAROON)


def close_file(im):
    im.page()
    im.cross(8, 8)


def notes(im):
    im.rect(2, 1, 13, 13, YELLOW, K)
    im.text_lines(4, 11, [4, 6, 8, 10], K)


def milestone(im):
    for i in range(5):
        im.hline(7 - i, 8 + i, 3 + i, K)
        im.hline(7 - i, 8 + i, 11 - i, K)


def deadline(im):
    im.vline(7, 1, 13, RED)
    im.vline(8, 1, 13, RED)
    im.arrow(7, 1, 'down', RED, 3)


def insert_project(im):
    im.page(1, 1, 8, 12)
    im.page(6, 3, 8, 11)
    im.plus(11, 10)


def exit_app(im):
    im.page()
    im.arrow(13, 8, 'right', RED, 3)


STRIPS = {
    # Main Toolbar: new, new project, open, save, cut, copy, paste, print preview, print,
    # undo, redo.
    128: [new_file, new_project, open_file, save, cut, copy, paste, print_preview, print_,
          undo, redo],
    # View: zoom in, zoom out, projects, resource sheet, Gantt chart.
    174: [zoom('+'), zoom('-'), projects, resource_sheet, gantt_chart],
    # Workspace: working time, workspace properties, project properties, new project,
    # delete project, reports, add, edit and delete resource, link, unlink.
    176: [calendar, workspace_properties, project_properties, new_project, delete_project,
          reports, add_resource, edit_resource, delete_resource, link(True), link(False)],
    # Task: insert, subtask, delete, up, down, outdent, indent, information, assign,
    # predecessors, show and hide subtasks, show and hide all, go to.
    178: [insert_task, add_subtask, delete_task, move('up'), move('down'), dent('left'),
          dent('right'), task_information, assign_resources, predecessors,
          subtasks(True, False), subtasks(False, False), subtasks(True, True),
          subtasks(False, True), go_to_task],
    # Images only: close, save as, print setup, exit, then task and project commands.
    220: [close_file, save_as, print_setup, exit_app,
          task_information, insert_project, milestone, deadline, notes, calendar,
          predecessors, edit_resource, reports],
}


def strip_bytes(images, height=H):
    width = W * len(images)
    pixels = []
    for im_fn in images:
        im = Image(height)
        im_fn(im)
        pixels.append(im.px)
    row_bytes = ((width * 4 + 31) // 32) * 4
    data = bytearray()
    for y in range(height - 1, -1, -1):
        row = []
        for im in pixels:
            row.extend(im[y])
        packed = bytearray()
        for i in range(0, len(row), 2):
            hi = row[i]
            lo = row[i + 1] if i + 1 < len(row) else 0
            packed.append((hi << 4) | lo)
        packed.extend(b'\0' * (row_bytes - len(packed)))
        data.extend(packed)
    palette = b''.join(struct.pack('<BBBB', b, g, r, 0) for (r, g, b) in PALETTE)
    header = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 4, 0, len(data), 0, 0, 16, 0)
    offset = 14 + len(header) + len(palette)
    file_header = b'BM' + struct.pack('<IHHI', offset + len(data), 0, 0, offset)
    return file_header + header + palette + bytes(data)


def preview_page(im, x):
    im.rect(x, 2, x + 6, 13, WHITE, K)
    im.text_lines(x + 2, x + 4, [5, 7, 9])


def one_page(im):
    preview_page(im, 4)


def two_pages(im):
    preview_page(im, 1)
    preview_page(im, 8)


def previous_page(im):
    im.arrow(4, 8, 'left', NAVY, 4)
    im.hline(5, 12, 8, NAVY)


def next_page(im):
    im.arrow(11, 8, 'right', NAVY, 4)
    im.hline(3, 10, 8, NAVY)


def close_preview(im):
    for i in range(9):
        im.set(3 + i, 4 + i, MAROON)
        im.set(4 + i, 4 + i, MAROON)
        im.set(11 - i, 4 + i, MAROON)
        im.set(12 - i, 4 + i, MAROON)


# The print-preview bar: print, previous and next page, one or two pages, zoom in and out,
# close, then the two-pages image alone.
PREVIEW_STRIP = [print_, previous_page, next_page, one_page, zoom('+'), zoom('-'),
                 close_preview, two_pages]


def user_tool_icon_bytes():
    """A 16 x 16 icon of 32-bit pixels: a wrench over a clear background."""
    im = Image(16)
    for i in range(9):
        im.set(4 + i, 11 - i, GREY)
        im.set(5 + i, 11 - i, K)
    im.rect(2, 10, 6, 14, GREY, K)
    im.rect(10, 1, 14, 5, GREY, K)
    im.set(12, 1, FACE)
    im.set(14, 3, FACE)
    pixels = bytearray()
    mask = bytearray()
    for y in range(15, -1, -1):
        bits = 0
        for x in range(16):
            c = im.px[y][x]
            r, g, b = PALETTE[c]
            clear = c == FACE
            pixels.extend(struct.pack('<BBBB', b, g, r, 0 if clear else 255))
            if clear:
                bits |= 1 << (15 - x)
        mask.extend(struct.pack('>H', bits) + b'\0\0')
    header = struct.pack('<IiiHHIIiiII', 40, 16, 32, 1, 32, 0, len(pixels) + len(mask), 0, 0,
                         0, 0)
    image = header + bytes(pixels) + bytes(mask)
    directory = struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', 16, 16, 0, 0, 1, 32,
                                                            len(image), 22)
    return directory + image


CURSOR_ARROW = [
    "X...........",
    "XX..........",
    "X.X.........",
    "X..X........",
    "X...X.......",
    "X....X......",
    "X.....X.....",
    "X......X....",
    "X.......X...",
    "X....XXXXX..",
    "X..X..X.....",
    "X.X.X..X....",
    "XX..X..X....",
    "X....X..X...",
    ".....X..X...",
    "......XX....",
]


def cursor_bytes(extra):
    """A 32 x 32 one-bit cursor: the arrow, a small button under it and the extra mark
    ('plus' for copy, 'cross' for delete, None for move). X black, . white, space clear."""
    grid = [[' '] * 32 for _ in range(32)]
    for y, line in enumerate(CURSOR_ARROW):
        for x, ch in enumerate(line):
            grid[y][x] = ch
    # The button being dragged.
    for y in range(17, 24):
        for x in range(6, 17):
            border = y in (17, 23) or x in (6, 16)
            grid[y][x] = 'X' if border else '.'
    if extra is not None:
        for y in range(20, 29):
            for x in range(18, 27):
                border = y in (20, 28) or x in (18, 26)
                grid[y][x] = 'X' if border else '.'
        for i in range(-2, 3):
            if extra == 'plus':
                grid[24][22 + i] = 'X'
                grid[24 + i][22] = 'X'
            else:
                grid[24 + i][22 + i] = 'X'
                grid[24 + i][22 - i] = 'X'
    xor_rows = []
    and_rows = []
    for y in range(31, -1, -1):
        xor_bits = 0
        and_bits = 0
        for x in range(32):
            ch = grid[y][x]
            bit = 1 << (31 - x)
            if ch == ' ':
                and_bits |= bit
            elif ch == '.':
                xor_bits |= bit
        xor_rows.append(struct.pack('>I', xor_bits))
        and_rows.append(struct.pack('>I', and_bits))
    header = struct.pack('<IiiHHIIiiII', 40, 32, 64, 1, 1, 0, 256, 0, 0, 2, 0)
    palette = struct.pack('<BBBBBBBB', 0, 0, 0, 0, 255, 255, 255, 0)
    image = header + palette + b''.join(xor_rows) + b''.join(and_rows)
    directory = struct.pack('<HHH', 0, 2, 1) + struct.pack('<BBBBHHII', 32, 32, 0, 0, 0, 0,
                                                            len(image), 22)
    return directory + image


# The help button of the customise sheet: a pointer with a question mark (16 x 15).
def customize_help(im):
    for y in range(0, 9):
        for x in range(0, y // 2 + 1):
            im.set(1 + x, 2 + y, K)
    im.vline(3, 10, 12, K)
    for x, y in ((8, 3), (9, 2), (10, 2), (11, 2), (12, 3), (12, 4), (11, 5), (10, 6), (10, 7),
                 (10, 10)):
        im.set(x, y, NAVY)
        im.set(x + 1, y, NAVY)


if __name__ == '__main__':
    for resource, images in STRIPS.items():
        with open(f'res/toolbars/Toolbar{resource}.bmp', 'wb') as f:
            f.write(strip_bytes(images))
    for name, extra in (('DragDelete', 'cross'), ('DragMove', None), ('DragCopy', 'plus')):
        with open(f'toolkit/bars/resources/{name}.cur', 'wb') as f:
            f.write(cursor_bytes(extra))
    with open('toolkit/bars/resources/PrintPreview.bmp', 'wb') as f:
        f.write(strip_bytes(PREVIEW_STRIP, 16))
    with open('toolkit/bars/resources/UserTool.ico', 'wb') as f:
        f.write(user_tool_icon_bytes())
    with open('toolkit/bars/resources/CustomizeHelp.bmp', 'wb') as f:
        f.write(strip_bytes([customize_help]))

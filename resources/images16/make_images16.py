#!/usr/bin/env python3
"""Draw the IDE's 16x16 picture list (resources/images16/NN.png) and the
application icon (resources/app-icon.png).

Every picture is drawn here with plain vector shapes, eight times larger than
its final size, then box-filtered down, which gives exact-coverage
antialiasing.  Coordinates below are in final pixels: an edge on a whole number
falls between two pixels, and a 1-pixel stroke along a line at N + 0.5 covers
exactly pixel column/row N, so straight outlines stay crisp.

Needs Pillow (Debian: python3-pil).  The PNGs are committed, so the build does
not run this script; run it again after changing a drawing:

    python3 resources/images16/make_images16.py

The text glyphs ("?" and the application icon's lettering) use DejaVu Sans
Bold (Debian: fonts-dejavu-core).
"""

import math
import os
import sys

from PIL import Image, ImageChops, ImageDraw, ImageFont

SS = 8  # supersampling factor
HERE = os.path.dirname(os.path.abspath(__file__))

# ---------------------------------------------------------------- palette
# Tango-like hues; each has a light fill, a main fill and a dark outline.
WHITE = (255, 255, 255)
PAPER = (255, 255, 255)
PAPER_EDGE = (85, 87, 83)
FOLD = (211, 215, 207)
TEXT_LINE = (150, 170, 195)

ALU_1 = (238, 238, 236)
ALU_2 = (211, 215, 207)
ALU_3 = (186, 189, 182)
ALU_4 = (136, 138, 133)
ALU_5 = (85, 87, 83)
INK = (46, 52, 54)

SKY_1 = (114, 159, 207)
SKY_2 = (52, 101, 164)
SKY_3 = (32, 74, 135)
SKY_PALE = (214, 228, 245)

GREEN_1 = (138, 226, 52)
GREEN_2 = (98, 190, 20)
GREEN_3 = (44, 100, 6)

RED_1 = (239, 41, 41)
RED_2 = (204, 0, 0)
RED_3 = (140, 0, 0)

BUTTER_1 = (252, 233, 79)
BUTTER_3 = (196, 160, 0)

FOLDER_FRONT = (252, 214, 110)
FOLDER_BACK = (222, 176, 60)
FOLDER_EDGE = (143, 89, 2)

WOOD = (193, 125, 17)
WOOD_EDGE = (110, 65, 0)
BOARD = (205, 145, 60)

FONT_CANDIDATES = [
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf",
]


def bold_font(px):
    for path in FONT_CANDIDATES:
        if os.path.exists(path):
            return ImageFont.truetype(path, px)
    sys.exit("make_images16.py: no bold TrueType font found "
             "(install fonts-dejavu-core)")


# ---------------------------------------------------------------- canvas
class Canvas:
    """A supersampled drawing surface addressed in final-pixel units."""

    def __init__(self, size=16):
        self.size = size
        self.im = Image.new("RGBA", (size * SS, size * SS), (0, 0, 0, 0))
        self.d = ImageDraw.Draw(self.im)

    # -- coordinate helpers
    @staticmethod
    def _pts(pts):
        return [(x * SS, y * SS) for x, y in pts]

    @staticmethod
    def _w(w):
        return max(1, int(round(w * SS)))

    # -- primitives
    def rect(self, x0, y0, x1, y1, fill):
        """Fill the area between edges x0..x1, y0..y1 (final pixels)."""
        self.d.rectangle([x0 * SS, y0 * SS, x1 * SS - 1, y1 * SS - 1],
                         fill=fill)

    def box(self, x0, y0, x1, y1, fill, stroke=None):
        """Pixel-inclusive box x0..x1 / y0..y1 with a crisp 1-pixel border."""
        if stroke is None:
            self.rect(x0, y0, x1 + 1, y1 + 1, fill)
            return
        self.rect(x0, y0, x1 + 1, y1 + 1, stroke)
        if x1 - x0 >= 2 and y1 - y0 >= 2 and fill is not None:
            self.rect(x0 + 1, y0 + 1, x1, y1, fill)

    def poly(self, pts, fill=None, stroke=None, w=1.0):
        p = self._pts(pts)
        if fill is not None:
            self.d.polygon(p, fill=fill)
        if stroke is not None:
            self.d.line(p + [p[0], p[1]], fill=stroke, width=self._w(w),
                        joint="curve")

    def line(self, pts, col, w=1.0, round_caps=False):
        p = self._pts(pts)
        self.d.line(p, fill=col, width=self._w(w), joint="curve")
        if round_caps:
            for x, y in (pts[0], pts[-1]):
                self.disc(x, y, w / 2, col)

    def disc(self, cx, cy, r, fill):
        self.d.ellipse([(cx - r) * SS, (cy - r) * SS,
                        (cx + r) * SS - 1, (cy + r) * SS - 1], fill=fill)

    def circle(self, cx, cy, r, fill=None, stroke=None, w=1.0):
        """Circle whose outline is centred on radius r."""
        if stroke is None:
            self.disc(cx, cy, r, fill)
            return
        if fill is None:
            ro = r + w / 2
            self.d.ellipse([(cx - ro) * SS, (cy - ro) * SS,
                            (cx + ro) * SS - 1, (cy + ro) * SS - 1],
                           outline=stroke, width=self._w(w))
            return
        self.disc(cx, cy, r + w / 2, stroke)
        self.disc(cx, cy, r - w / 2, fill)

    def ellipse(self, cx, cy, rx, ry, stroke, w=1.0):
        """Outline of an ellipse, the stroke centred on radii rx / ry."""
        self.d.ellipse([(cx - rx - w / 2) * SS, (cy - ry - w / 2) * SS,
                        (cx + rx + w / 2) * SS - 1, (cy + ry + w / 2) * SS - 1],
                       outline=stroke, width=self._w(w))

    def arc(self, cx, cy, r, a0, a1, col, w):
        """Arc centred on radius r; angles in degrees, 0 = east, clockwise."""
        ro = r + w / 2
        self.d.arc([(cx - ro) * SS, (cy - ro) * SS,
                    (cx + ro) * SS - 1, (cy + ro) * SS - 1],
                   a0, a1, fill=col, width=self._w(w))

    def text(self, cx, cy, s, px, fill):
        font = bold_font(int(px * SS))
        self.d.text((cx * SS, cy * SS), s, font=font, fill=fill, anchor="mm")

    # -- layers
    def layer(self):
        return Canvas(self.size)

    def paste(self, other, clip=None):
        """Composite another canvas; clip is a canvas whose alpha masks it."""
        src = other.im
        if clip is not None:
            r, g, b, a = src.split()
            a = ImageChops.multiply(a, clip.im.split()[3])
            src = Image.merge("RGBA", (r, g, b, a))
        self.im.alpha_composite(src)

    def result(self):
        return self.im.resize((self.size, self.size), Image.BOX)


# ---------------------------------------------------------------- motifs
def sheet(c, x0, y0, x1, y1, ear=3, lines=True):
    """A sheet of paper, pixel-inclusive x0..x1 / y0..y1, dog-ear top right."""
    a, b, r, e = x0 + .5, y0 + .5, x1 + .5, y1 + .5
    c.poly([(a, b), (r - ear, b), (r, b + ear), (r, e), (a, e)],
           fill=PAPER, stroke=PAPER_EDGE)
    c.poly([(r - ear, b), (r - ear, b + ear), (r, b + ear)],
           fill=FOLD, stroke=PAPER_EDGE)
    if lines:
        for y in range(y0 + 3, y1 - 1, 2):
            right = x1 - 1 if y > y0 + ear + 1 else x1 - ear - 1
            if right > x0 + 2:
                c.rect(x0 + 2, y, right, y + 1, TEXT_LINE)


def floppy(c, x0, y0, x1, y1):
    """A floppy disk, pixel-inclusive x0..x1 / y0..y1."""
    a, b, r, e = x0 + .5, y0 + .5, x1 + .5, y1 + .5
    c.poly([(a, b), (r - 2, b), (r, b + 2), (r, e), (a, e)],
           fill=SKY_2, stroke=SKY_3)
    h = y1 - y0
    w = x1 - x0
    # metal shutter at the top, with its slot
    sh = 4 if h >= 12 else 3
    c.box(x0 + 3, y0, x1 - 3, y0 + sh, ALU_2, ALU_5)
    c.box(x1 - 5, y0 + 1, x1 - 5, y0 + sh - 1, SKY_3)
    # white label at the bottom
    lt = y1 - (6 if h >= 12 else 4)
    c.box(x0 + 2, lt, x1 - 2, y1, WHITE, SKY_3)
    if h >= 12:
        for y in (lt + 2, lt + 4):
            c.rect(x0 + 4, y, x1 - 3, y + 1, TEXT_LINE)
    elif w >= 9:
        c.rect(x0 + 4, lt + 2, x1 - 3, lt + 3, TEXT_LINE)


def magnifier(c, cx, cy, r, hx, hy, hw=2.6):
    """Magnifying glass: lens centre/radius and the far end of the handle."""
    ang = math.atan2(hy - cy, hx - cx)
    sx = cx + math.cos(ang) * (r + 0.6)
    sy = cy + math.sin(ang) * (r + 0.6)
    c.line([(sx, sy), (hx, hy)], INK, hw + 1.2, round_caps=True)
    c.line([(sx, sy), (hx, hy)], ALU_4, hw - 0.6, round_caps=True)
    # lens: pale glass, dark rim, a small highlight
    c.circle(cx, cy, r, fill=SKY_PALE, stroke=INK, w=1.6)
    c.arc(cx, cy, r - 1.9, 190, 260, WHITE, 1.1)


def folder(c, x0, y0, x1, y1, open_=False):
    """A yellow folder, pixel-inclusive box; open_ shows a sheet and flap."""
    a, b, r, e = x0 + .5, y0 + .5, x1 + .5, y1 + .5
    tab = min(6, (x1 - x0) // 2)
    c.poly([(a, b), (a + tab - 1, b), (a + tab, b + 1.5), (r, b + 1.5),
            (r, e), (a, e)], fill=FOLDER_BACK, stroke=FOLDER_EDGE)
    if open_:
        c.box(x0 + 2, y0 + 3, x1 - 2, y1 - 2, PAPER, PAPER_EDGE)
        top = y0 + (y1 - y0) * 0.45
        c.poly([(a + 2.5, top), (r + 2, top), (r - 0.5, e), (a, e)],
               fill=FOLDER_FRONT, stroke=FOLDER_EDGE)
    else:
        top = y0 + 3.5
        c.poly([(a, top), (r, top), (r, e), (a, e)],
               fill=FOLDER_FRONT, stroke=FOLDER_EDGE)


def gear(c, cx, cy, ro, ri, teeth=7, rot=0.0):
    pts = []
    step = 2 * math.pi / teeth
    for k in range(teeth):
        a = rot + k * step
        for da, rad in ((-0.30, ri), (-0.17, ro), (0.17, ro), (0.30, ri)):
            t = a + da * step * 1.25
            pts.append((cx + rad * math.cos(t), cy + rad * math.sin(t)))
    c.poly(pts, fill=ALU_3, stroke=INK, w=1.0)
    c.circle(cx, cy, ri - 1.4, fill=ALU_1, stroke=INK, w=1.0)


def rotated_rect(cx, cy, w, h, ang):
    ca, sa = math.cos(ang), math.sin(ang)
    out = []
    for dx, dy in ((-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2),
                   (-w / 2, h / 2)):
        out.append((cx + dx * ca - dy * sa, cy + dx * sa + dy * ca))
    return out


def hammer(c, x0, y0, x1, y1):
    """Hammer whose handle runs from (x0, y0) (head end) to (x1, y1)."""
    ang = math.atan2(y1 - y0, x1 - x0)
    c.line([(x0, y0), (x1, y1)], WOOD_EDGE, 3.0, round_caps=True)
    c.line([(x0, y0), (x1, y1)], WOOD, 1.2, round_caps=True)
    # the head: a block across the handle, striking face towards the right
    head = rotated_rect(x0 + 0.3 * math.cos(ang), y0 + 0.3 * math.sin(ang),
                        3.6, 8.0, ang)
    c.poly(head, fill=ALU_3, stroke=INK)
    c.line([head[0], head[1]], ALU_1, 0.8)


def window(c, x0, y0, x1, y1, title=2, active=True):
    """A window frame, pixel-inclusive, with a title bar."""
    c.box(x0, y0, x1, y1, WHITE, SKY_3 if active else ALU_5)
    c.box(x0 + 1, y0 + 1, x1 - 1, y0 + title,
          SKY_2 if active else ALU_4)


def red_x_badge(c, cx, cy, r=3.6):
    c.circle(cx, cy, r, fill=RED_2, stroke=RED_3, w=1.0)
    d = r * 0.45
    c.line([(cx - d, cy - d), (cx + d, cy + d)], WHITE, 1.4, round_caps=True)
    c.line([(cx - d, cy + d), (cx + d, cy - d)], WHITE, 1.4, round_caps=True)


def play(c, pts):
    c.poly(pts, fill=GREEN_2, stroke=GREEN_3, w=1.0)
    # soft highlight along the upper edge
    (ax, ay), (bx, by), (cx_, cy_) = pts
    c.line([(ax + 1.3, ay + 2.2), (ax + 1.3, (ay + cy_) / 2)], GREEN_1, 1.0)


# ---------------------------------------------------------------- pictures
def img_new(c):
    sheet(c, 2, 0, 13, 15, ear=4, lines=False)
    # a small yellow spark: something new
    cx, cy = 4.2, 4.2
    pts = []
    for k in range(10):
        rad = 3.6 if k % 2 == 0 else 1.5
        a = -math.pi / 2 + k * math.pi / 5
        pts.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    c.poly(pts, fill=BUTTER_1, stroke=BUTTER_3, w=0.9)


def img_open(c):
    folder(c, 0, 2, 14, 14, open_=True)


def img_save(c):
    floppy(c, 1, 1, 14, 14)


def img_save_all(c):
    floppy(c, 5, 0, 15, 10)
    floppy(c, 0, 5, 10, 15)


def img_find(c):
    magnifier(c, 6.5, 6.5, 4.8, 14.2, 14.2, hw=2.8)


def img_search_again(c):
    magnifier(c, 5.5, 5.5, 4.2, 10.0, 10.0, hw=2.4)
    # a green "next" arrow bottom right
    pts = [(6.5, 11.5), (10.5, 11.5), (10.5, 9.0), (15.2, 13.0),
           (10.5, 17.0 - 1.0), (10.5, 14.5), (6.5, 14.5)]
    c.poly(pts, fill=GREEN_2, stroke=GREEN_3)


def img_cut(c):
    # blades
    c.line([(5.0, 9.8), (11.2, 0.8)], INK, 2.6)
    c.line([(11.0, 9.8), (4.8, 0.8)], INK, 2.6)
    c.line([(5.6, 8.6), (10.8, 1.3)], ALU_1, 1.0)
    c.line([(10.4, 8.6), (5.2, 1.3)], ALU_1, 1.0)
    c.circle(8.0, 6.2, 0.9, fill=ALU_4, stroke=INK, w=0.7)
    # red handle rings
    for cx in (4.3, 11.7):
        c.circle(cx, 12.3, 2.4, stroke=RED_3, w=2.4)
        c.circle(cx, 12.3, 2.4, stroke=RED_2, w=1.0)


def img_copy(c):
    sheet(c, 1, 0, 9, 10, ear=3)
    sheet(c, 6, 5, 14, 15, ear=3)


def img_paste(c):
    # clipboard
    c.poly([(1.5, 1.5), (12.5, 1.5), (12.5, 14.5), (1.5, 14.5)],
           fill=BOARD, stroke=WOOD_EDGE)
    c.box(4, 0, 9, 3, ALU_2, ALU_5)
    c.box(6, 1, 7, 1, ALU_5)
    # the sheet being pasted
    sheet(c, 6, 6, 14, 15, ear=3)


def img_undo(c):
    # curved band from the arrow head (left) over to the bottom right
    cx, cy, r, t = 6.0, 14.0, 7.0, 3.2
    c.arc(cx, cy, r, 265, 364, SKY_3, t + 2.0)
    head = [(0.8, 7.0), (6.5, 2.0), (6.5, 12.0)]
    c.poly(head, fill=SKY_1, stroke=SKY_3)
    c.arc(cx, cy, r, 262, 359, SKY_1, t)
    c.arc(cx, cy, r - 0.8, 275, 330, (170, 200, 235), 0.9)


def img_run_debug(c):
    play(c, [(1.5, 0.8), (12.6, 7.0), (1.5, 13.2)])
    # a little bug, bottom right
    bx, by = 11.8, 11.8
    for dy in (-1.6, 0.4, 2.4):
        c.line([(bx - 4.0, by + dy + 0.4), (bx + 4.0, by + dy + 0.4)], INK, 1.0)
    c.line([(bx - 1.0, by - 3.2), (bx - 2.2, by - 4.6)], INK, 0.8)
    c.line([(bx + 1.0, by - 3.2), (bx + 2.2, by - 4.6)], INK, 0.8)
    c.circle(bx, by - 2.4, 1.6, fill=INK)
    c.circle(bx, by + 0.8, 2.5, fill=RED_2, stroke=INK, w=1.0)
    c.line([(bx, by - 1.2), (bx, by + 3.0)], INK, 0.8)


def img_compile(c):
    sheet(c, 1, 0, 11, 14, ear=3)
    gear(c, 11.2, 11.2, 4.6, 3.2, teeth=7, rot=0.2)


def img_make(c):
    sheet(c, 0, 0, 8, 11, ear=3)
    sheet(c, 3, 3, 11, 14, ear=3)
    gear(c, 11.2, 11.2, 4.6, 3.2, teeth=7, rot=0.2)


def img_build(c):
    sheet(c, 0, 0, 7, 8, ear=2, lines=False)
    sheet(c, 2, 2, 9, 10, ear=2, lines=False)
    sheet(c, 4, 4, 11, 12, ear=2)
    hammer(c, 11.6, 8.4, 5.8, 14.6)


def img_tile_horz(c):
    window(c, 0, 0, 15, 6)
    window(c, 0, 9, 15, 15, active=False)


def img_tile_vert(c):
    window(c, 0, 0, 6, 15)
    window(c, 9, 0, 15, 15, active=False)


def img_cascade(c):
    window(c, 0, 0, 9, 9, active=False)
    window(c, 3, 3, 12, 12, active=False)
    window(c, 6, 6, 15, 15)


def img_help(c):
    c.circle(8, 8, 7.0, fill=SKY_2, stroke=SKY_3, w=1.0)
    c.arc(8, 8, 5.6, 200, 260, SKY_1, 1.0)
    c.text(8.1, 8.4, "?", 12.5, WHITE)


def img_print(c):
    # paper going in at the back
    c.box(4, 0, 11, 5, PAPER, PAPER_EDGE)
    # body
    c.poly([(0.5, 5.5), (15.5, 5.5), (15.5, 12.5), (0.5, 12.5)],
           fill=ALU_3, stroke=INK)
    c.rect(1, 6, 15, 7, ALU_1)
    c.box(2, 9, 13, 10, ALU_5)
    c.box(12, 7, 13, 7, GREEN_2)
    # printed sheet coming out
    c.box(3, 10, 12, 15, PAPER, PAPER_EDGE)
    c.rect(5, 12, 11, 13, TEXT_LINE)


def img_close(c):
    window(c, 0, 1, 13, 13)
    red_x_badge(c, 11.6, 11.6, 3.8)


def img_close_all(c):
    window(c, 3, 0, 15, 9, active=False)
    window(c, 0, 3, 12, 13)
    red_x_badge(c, 11.6, 11.6, 3.8)


def img_find_in_files(c):
    folder(c, 0, 1, 12, 12)
    magnifier(c, 9.5, 9.0, 3.6, 14.6, 14.6, hw=2.4)


def img_compiler_options(c):
    sheet(c, 1, 0, 14, 15, ear=3, lines=False)
    for y in (3, 9):
        c.box(3, y, 7, y + 4, WHITE, ALU_5)
        c.rect(9, y + 2, 13, y + 3, TEXT_LINE)
        c.line([(3.9, y + 2.2), (5.4, y + 3.8), (8.6, y - 0.6)],
               GREEN_3, 1.7)


def img_output_window(c):
    window(c, 0, 1, 15, 14)
    c.box(1, 9, 14, 13, INK)
    c.rect(2, 10, 7, 11, GREEN_1)
    c.rect(2, 12, 10, 13, ALU_3)
    c.rect(1, 8, 15, 9, SKY_3)


def img_browse(c):
    c.circle(8, 8, 7.0, fill=SKY_1, stroke=SKY_3, w=1.0)
    grid = c.layer()
    grid.poly([(2.0, 4.0), (6.5, 2.5), (7.5, 5.0), (5.5, 7.0), (6.5, 9.5),
               (5.0, 13.0), (3.5, 9.5), (1.5, 7.5)], fill=(120, 200, 60))
    grid.poly([(10.0, 2.5), (14.5, 5.0), (14.5, 9.5), (12.0, 12.5),
               (10.5, 9.5), (11.0, 7.0), (9.0, 5.0)], fill=(120, 200, 60))
    lc = (235, 243, 252, 200)
    grid.ellipse(8, 8, 3.2, 7.0, lc, 0.9)              # meridians
    grid.line([(8, 1), (8, 15)], lc, 0.9)
    grid.line([(1, 8), (15, 8)], lc, 0.9)               # equator
    grid.line([(2, 4.6), (14, 4.6)], lc, 0.8)
    grid.line([(2, 11.4), (14, 11.4)], lc, 0.8)
    inner = c.layer()
    inner.disc(8, 8, 6.5, WHITE)
    c.paste(grid, clip=inner)
    c.circle(8, 8, 7.0, stroke=SKY_3, w=1.0)


def img_execute(c):
    play(c, [(3.5, 1.0), (14.5, 8.0), (3.5, 15.0)])


PICTURES = {
    0: img_new,
    1: img_open,
    2: img_save,
    3: img_save_all,
    4: img_find,
    5: img_search_again,
    6: img_cut,
    7: img_copy,
    8: img_paste,
    9: img_undo,
    10: img_run_debug,
    11: img_compile,
    12: img_make,
    13: img_build,
    14: img_tile_horz,
    15: img_cascade,
    16: img_help,
    20: img_print,
    22: img_close,
    23: img_close_all,
    25: img_find_in_files,
    29: img_compiler_options,
    34: img_tile_vert,
    36: img_output_window,
    39: img_browse,
    43: img_execute,
}


# ---------------------------------------------------------------- app icon
def app_icon(size=64):
    c = Canvas(size)
    s = size / 64.0
    # blue rounded square with a soft vertical gradient
    grad = c.layer()
    top, bottom = (84, 134, 200), (28, 66, 125)
    for y in range(size * SS):
        t = y / (size * SS - 1)
        col = tuple(int(top[i] + (bottom[i] - top[i]) * t) for i in range(3))
        grad.d.line([(0, y), (size * SS, y)], fill=col)
    mask = c.layer()
    mask.d.rounded_rectangle([2 * s * SS, 2 * s * SS, (size - 2 * s) * SS - 1,
                              (size - 2 * s) * SS - 1], radius=12 * s * SS,
                             fill=WHITE)
    c.d.rounded_rectangle([1.5 * s * SS, 1.5 * s * SS,
                           (size - 1.5 * s) * SS - 1,
                           (size - 1.5 * s) * SS - 1], radius=12.5 * s * SS,
                          fill=SKY_3)
    c.paste(grad, clip=mask)
    # a faint glossy band across the top
    gloss = c.layer()
    gloss.d.ellipse([-20 * s * SS, -44 * s * SS, 84 * s * SS, 22 * s * SS],
                    fill=(255, 255, 255, 40))
    c.paste(gloss, clip=mask)
    # the big "P" with a soft shadow, and "ORX" underneath
    shadow = c.layer()
    shadow.text(33.2 * s, 27.6 * s, "P", 44 * s, (0, 0, 0, 90))
    c.paste(shadow, clip=mask)
    c.text(32 * s, 26.4 * s, "P", 44 * s, WHITE)
    c.d.rounded_rectangle([13 * s * SS, 47 * s * SS, 51 * s * SS - 1,
                           58 * s * SS - 1], radius=3 * s * SS,
                          fill=(245, 121, 0))
    c.text(32 * s, 52.8 * s, "ORX", 10.5 * s, WHITE)
    return c.result()


# ------------------------------------------------ the icon for the desktop
# The same drawing as app_icon(), as an SVG for the hicolor theme's scalable
# size. The lettering becomes outlines of the same glyphs, so that the file
# does not depend on the fonts of the machine that shows it.
ICON_SIZES = (16, 32, 48, 128)


def glyph_outline(text, px, cx, cy):
    """SVG path data of text in the bold font, anchored like Canvas.text()."""
    from fontTools.pens.svgPathPen import SVGPathPen
    from fontTools.pens.transformPen import TransformPen
    from fontTools.ttLib import TTFont

    path = next((p for p in FONT_CANDIDATES if os.path.exists(p)), None)
    if path is None:
        sys.exit("make_images16.py: no bold TrueType font found "
                 "(install fonts-dejavu-core)")
    font = TTFont(path)
    glyphs = font.getGlyphSet()
    cmap = font.getBestCmap()
    scale = px / font["head"].unitsPerEm
    hhea = font["hhea"]
    names = [cmap[ord(ch)] for ch in text]
    width = sum(glyphs[n].width for n in names) * scale
    # Pillow's "mm" anchor: the middle of the advance and of ascent..descent.
    baseline = cy + (hhea.ascent + hhea.descent) / 2 * scale
    svg = SVGPathPen(glyphs, ntos=lambda v: ("%.2f" % v).rstrip("0").rstrip("."))
    x = cx - width / 2
    for n in names:
        glyphs[n].draw(TransformPen(svg, (scale, 0, 0, -scale, x, baseline)))
        x += glyphs[n].width * scale
    return svg.getCommands()


def app_icon_svg():
    c = lambda rgb: "#%02x%02x%02x" % rgb
    return """<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
  <defs>
    <linearGradient id="body" x1="0" y1="0" x2="0" y2="64" gradientUnits="userSpaceOnUse">
      <stop offset="0" stop-color="#5486c8"/>
      <stop offset="1" stop-color="#1c427d"/>
    </linearGradient>
    <clipPath id="inside">
      <rect x="2" y="2" width="60" height="60" rx="12"/>
    </clipPath>
  </defs>
  <rect x="1.5" y="1.5" width="61" height="61" rx="12.5" fill="%s"/>
  <g clip-path="url(#inside)">
    <rect width="64" height="64" fill="url(#body)"/>
    <ellipse cx="32" cy="-11" rx="52" ry="33" fill="#ffffff" fill-opacity="0.157"/>
    <path d="%s" fill="#000000" fill-opacity="0.353"/>
  </g>
  <path d="%s" fill="#ffffff"/>
  <rect x="13" y="47" width="38" height="11" rx="3" fill="#f57900"/>
  <path d="%s" fill="#ffffff"/>
</svg>
""" % (c(SKY_3), glyph_outline("P", 44, 33.2, 27.6), glyph_outline("P", 44, 32, 26.4),
       glyph_outline("ORX", 10.5, 32, 52.8))


def write_desktop_icons(root):
    """The hicolor theme's sizes of the application icon under root."""
    for size in ICON_SIZES:
        folder = os.path.join(root, "%dx%d" % (size, size), "apps")
        os.makedirs(folder, exist_ok=True)
        app_icon(size).save(os.path.join(folder, "orxide.png"), optimize=True)
    folder = os.path.join(root, "scalable", "apps")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "orxide.svg"), "w", encoding="utf-8") as out:
        out.write(app_icon_svg())


def main():
    out_dir = HERE
    for idx, draw in sorted(PICTURES.items()):
        c = Canvas(16)
        draw(c)
        c.result().save(os.path.join(out_dir, "%02d.png" % idx), optimize=True)
    app_icon(64).save(os.path.join(os.path.dirname(HERE), "app-icon.png"),
                      optimize=True)
    write_desktop_icons(os.path.join(os.path.dirname(HERE), "icons", "hicolor"))
    print("wrote %d pictures, app-icon.png and the desktop icons" % len(PICTURES))


if __name__ == "__main__":
    main()

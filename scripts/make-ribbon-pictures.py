#!/usr/bin/env python3
"""Draws the pictures of the ribbon bar and the five shape-kind pictures, and
writes them as XPM files: resources/ribbon/NAME.xpm (array ribbon_NAME_xpm) at
the size the control is laid out for, resources/ribbon/NAME_16.xpm (array
ribbon_NAME_16_xpm) for the buttons of a ribbon bar, which show it when the bar
is too narrow for the large pictures, and resources/shape_KIND.xpm (array
shape_KIND_xpm, 32 x 32) for the shape kinds.

Run from anywhere: python3 scripts/make-ribbon-pictures.py [--preview FILE.png]
--preview also writes a contact sheet of every picture, enlarged, on the
ribbon's background, to look at them side by side.

One style for all of them: every drawing is made in a 32-unit design box (the
24- and 22-pixel ones in their own size), of filled objects and strokes. A
filled object has a 1-pixel outline in a darker tone of its colour and is lit
from the top left (lighter there, its own colour at the bottom right, with a
light inner rim). Strokes and text are the same dark ink everywhere. Colours
come from one palette: blue for shapes, purple for clusters, white paper,
amber for notes and ideas, steel for tools, green to add, red to remove. The
16-pixel drawings leave out details that would only blur.

Each pixel is sampled 5 x 5 times. XPM has no partial transparency: a pixel
more than half covered is opaque, its edge blended towards the ribbon's
background, the rest transparent."""
import argparse
import math
import os
import struct
import zlib

SS = 5
MATTE = (223, 221, 216)

# The palette.
INK = (46, 52, 64)
GREY = (120, 128, 140)
PAPER = (250, 251, 252)
BLUE = (80, 160, 225)
DARK_BLUE = (44, 104, 170)
PURPLE = (147, 112, 219)
LILAC = (206, 190, 240)
AMBER = (250, 196, 60)
NOTE = (255, 226, 110)
STEEL = (150, 164, 182)
GREEN = (70, 170, 80)
RED = (214, 64, 52)
ORANGE = (240, 140, 40)
BROWN = (180, 128, 80)
SKY = (150, 205, 245)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


# ---------------------------------------------------------------- distances
# Each shape is a signed distance function of a design point: negative inside.


def box(x0, y0, x1, y1, r=0.0):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2

    def f(x, y):
        qx = abs(x - cx) - hx + r
        qy = abs(y - cy) - hy + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r

    return f


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ellipse(cx, cy, rx, ry):
    m = min(rx, ry)
    return lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1) * m


def _seg(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy
    t = 0.0 if ll == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / ll))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def polygon(points):
    pts = list(points)

    def f(x, y):
        inside = False
        best = 1e9
        n = len(pts)
        for i in range(n):
            x1, y1 = pts[i]
            x2, y2 = pts[(i + 1) % n]
            if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
                inside = not inside
            best = min(best, _seg(x, y, x1, y1, x2, y2))
        return -best if inside else best

    return f


def line(points, width):
    """A polyline stroke with round ends."""
    pts = list(points)
    h = width / 2

    def f(x, y):
        return min(_seg(x, y, *pts[i], *pts[i + 1]) for i in range(len(pts) - 1)) - h

    return f


def arc(cx, cy, r, a0, a1, width):
    """A stroke along a circle from angle a0 to a1 (degrees, clockwise on
    screen, 0 pointing right), with round ends."""
    h = width / 2
    e0 = (cx + r * math.cos(math.radians(a0)), cy + r * math.sin(math.radians(a0)))
    e1 = (cx + r * math.cos(math.radians(a1)), cy + r * math.sin(math.radians(a1)))

    def f(x, y):
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360
        lo = a0 % 360
        span = (a1 - a0) % 360 or 360
        if (a - lo) % 360 <= span:
            d = abs(math.hypot(x - cx, y - cy) - r)
        else:
            d = min(math.hypot(x - e0[0], y - e0[1]), math.hypot(x - e1[0], y - e1[1]))
        return d - h

    return f


def ring(shape, width):
    """The outline band of a shape, width wide, inside its edge."""
    return lambda x, y: abs(shape(x, y) + width / 2) - width / 2


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def cut(shape, *holes):
    return lambda x, y: max(shape(x, y), *(-h(x, y) for h in holes))


def intersect(*shapes):
    return lambda x, y: max(s(x, y) for s in shapes)


def hexagon_points(cx, cy, r, pointy=True):
    start = -90 if pointy else 0
    return [(cx + r * math.cos(math.radians(start + 60 * i)),
             cy + r * math.sin(math.radians(start + 60 * i))) for i in range(6)]


def hexagon(cx, cy, r, pointy=True):
    return polygon(hexagon_points(cx, cy, r, pointy))


def arrow_head(tip, direction, length, half_width):
    """A filled triangle whose tip is at tip, pointing along direction."""
    dx, dy = direction
    n = math.hypot(dx, dy)
    dx, dy = dx / n, dy / n
    bx, by = tip[0] - dx * length, tip[1] - dy * length
    return polygon([tip, (bx - dy * half_width, by + dx * half_width),
                    (bx + dy * half_width, by - dx * half_width)])


def bezier(p0, p1, p2, p3, steps=24):
    out = []
    for i in range(steps + 1):
        t = i / steps
        u = 1 - t
        out.append(tuple(u ** 3 * p0[k] + 3 * u * u * t * p1[k] + 3 * u * t * t * p2[k] + t ** 3 * p3[k]
                         for k in range(2)))
    return out


# ---------------------------------------------------------------- the painter


class Picture:
    """Layers painted in order; render() samples them top down."""

    def __init__(self, width, height, scale, small):
        self.width, self.height, self.scale, self.small = width, height, scale, small
        self.layers = []

    def body(self, shape, colour, outline=None, rim=True):
        """A filled object lit from the top left, with its outline."""
        self.layers.append(("body", shape, colour, outline, rim, self._bounds(shape)))

    def flat(self, shape, colour):
        """A flat area or stroke: ink, text, marks."""
        self.layers.append(("flat", shape, colour, None, False, None))

    def _bounds(self, shape):
        xs, ys = [], []
        w, h = self.width / self.scale, self.height / self.scale
        for i in range(65):
            for j in range(65):
                x, y = w * i / 64, h * j / 64
                if shape(x, y) <= 0:
                    xs.append(x)
                    ys.append(y)
        if not xs:
            return (0, 0, 1, 1)
        return (min(xs), min(ys), max(xs), max(ys))

    def _colour(self, layer, x, y, d):
        kind, _, colour, outline, rim, bounds = layer
        if kind == "flat":
            return colour
        px = 1 / self.scale  # one output pixel in design units
        if d > -px:
            return outline or mix(colour, BLACK, 0.5)
        x0, y0, x1, y1 = bounds
        t = ((x - x0) + (y - y0)) / max(1e-6, (x1 - x0) + (y1 - y0))
        fill = mix(mix(colour, WHITE, 0.5), mix(colour, BLACK, 0.1), t)
        if rim and d > -2 * px:
            fill = mix(fill, WHITE, 0.5 * (1 - t))
        return fill

    def render(self):
        rows = []
        for py in range(self.height):
            row = []
            for px in range(self.width):
                hits = []
                for sy in range(SS):
                    for sx in range(SS):
                        x = (px + (sx + 0.5) / SS) / self.scale
                        y = (py + (sy + 0.5) / SS) / self.scale
                        for layer in reversed(self.layers):
                            d = layer[1](x, y)
                            if d <= 0:
                                hits.append(self._colour(layer, x, y, d))
                                break
                alpha = len(hits) / (SS * SS)
                if alpha < 0.5:
                    row.append(None)
                    continue
                c = tuple(sum(h[i] for h in hits) / len(hits) for i in range(3))
                c = mix(MATTE, c, alpha)
                row.append(tuple(int(round(v)) for v in c))
            rows.append(row)
        return rows


# ---------------------------------------------------------------- motifs


def page(p, x0, y0, x1, y1, fold=6):
    """A sheet of paper with its top right corner folded."""
    p.body(polygon([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)]), PAPER)
    p.body(polygon([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)]), (215, 220, 228),
           rim=False)


def text_lines(p, x0, x1, ys, width=1.5, colour=GREY):
    for i, y in enumerate(ys):
        end = x1 if i % 3 != 2 else x0 + (x1 - x0) * 0.6
        p.flat(line([(x0, y), (end, y)], width), colour)


def badge(p, plus, cx=24.5, cy=24.5, r=7.0):
    """A round green plus (add) or red cross (remove) at the bottom right."""
    p.body(circle(cx, cy, r), GREEN if plus else RED)
    a = r * 0.55
    w = 2.6 if not p.small else 3.2
    if plus:
        p.flat(union(line([(cx - a, cy), (cx + a, cy)], w), line([(cx, cy - a), (cx, cy + a)], w)),
               WHITE)
    else:
        a *= 0.8
        p.flat(union(line([(cx - a, cy - a), (cx + a, cy + a)], w),
                     line([(cx + a, cy - a), (cx - a, cy + a)], w)), WHITE)


def chain_link(cx, cy, half_len, radius, width, angle=-45):
    ca, sa = math.cos(math.radians(angle)), math.sin(math.radians(angle))
    ax, ay = cx - ca * half_len, cy - sa * half_len
    bx, by = cx + ca * half_len, cy + sa * half_len
    return ring(lambda x, y: _seg(x, y, ax, ay, bx, by) - radius, width)


def pencil(p, tail, tip, width):
    """A yellow pencil from its eraser end to its point."""
    dx, dy = tip[0] - tail[0], tip[1] - tail[1]
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n
    nx, ny = -uy * width / 2, ux * width / 2

    def at(t, s=1.0):
        x, y = tail[0] + dx * t, tail[1] + dy * t
        return [(x + nx * s, y + ny * s), (x - nx * s, y - ny * s)]

    wood = 0.78
    a, b = at(0.0), at(0.16)
    p.body(polygon([a[0], b[0], b[1], a[1]]), (236, 130, 150))  # eraser
    c = at(0.24)
    p.body(polygon([b[0], c[0], c[1], b[1]]), STEEL)  # ferrule
    d = at(wood)
    p.body(polygon([c[0], d[0], d[1], c[1]]), AMBER)  # body
    p.body(polygon([d[0], tip, d[1]]), (240, 205, 160), rim=False)  # wood
    e = at(0.92, 0.35)
    p.flat(polygon([e[0], tip, e[1]]), INK)  # lead


def magnifier(p, cx, cy, r, sign=None):
    p.flat(line([(cx + r * 0.7, cy + r * 0.7), (cx + r * 1.75, cy + r * 1.75)], r * 0.62), INK)
    p.body(circle(cx, cy, r), SKY)
    p.flat(ring(circle(cx, cy, r), r * 0.24), (70, 80, 96))
    w = r * 0.3
    a = r * 0.5
    if sign in ("+", "-"):
        p.flat(line([(cx - a, cy), (cx + a, cy)], w), INK)
    if sign == "+":
        p.flat(line([(cx, cy - a), (cx, cy + a)], w), INK)


def small_hexes(p, centres, r, colour=BLUE):
    for cx, cy in centres:
        p.body(hexagon(cx, cy, r), colour, rim=not p.small)


def vertical_arrow(p, x, y_from, y_to, width, colour=INK, head=5.0):
    d = 1 if y_to > y_from else -1
    p.flat(line([(x, y_from), (x, y_to - d * head * 0.8)], width), colour)
    p.flat(arrow_head((x, y_to), (0, d), head, head * 0.85), colour)


# ---------------------------------------------------------------- drawings
# Each takes a Picture whose design box is 32 units wide unless its entry
# says otherwise.


def draw_hexagon(p):
    p.body(hexagon(16, 16, 15), BLUE)


def draw_flat_hexagon(p):
    p.body(hexagon(16, 16, 15, pointy=False), BLUE)


def draw_rectangle(p):
    p.body(box(2, 6, 30, 26), BLUE)


def draw_rounded_rectangle(p):
    p.body(box(2, 6, 30, 26, 6), BLUE)


def draw_circle(p):
    p.body(circle(16, 16, 14.5), BLUE)


def draw_title(p):
    p.body(union(box(5, 4, 27, 10), box(13, 4, 19, 28)), (60, 70, 92))


def draw_line(p):
    p.flat(line([(7, 25), (25, 7)], 3 if not p.small else 3.4), INK)
    p.body(circle(6.5, 25.5, 4), BLUE)
    p.body(circle(25.5, 6.5, 4), BLUE)


def draw_copy(p):
    p.body(box(3, 2, 20, 22), PAPER)
    if not p.small:
        text_lines(p, 6, 17, [7, 11, 15])
    p.body(box(12, 9, 29, 30), PAPER)
    text_lines(p, 15, 26, [14, 18, 22, 26] if not p.small else [15, 19, 23], 1.5 if not p.small else 2)


def draw_paste(p):
    p.body(box(4, 5, 28, 31, 2.5), BROWN)
    p.body(box(8, 10, 24, 28), PAPER)
    text_lines(p, 11, 21, [15, 19, 23] if not p.small else [16, 21], 1.5 if not p.small else 2)
    p.body(box(10, 1.5, 22, 8, 2), STEEL)


def draw_undo(p, mirror=False):
    # 16-unit design box
    def m(x):
        return 16 - x if mirror else x

    p.flat(arc(8, 10, 4.5, 180, 360, 2.2), DARK_BLUE)
    p.flat(arrow_head((m(3.5), 13.8), (0, 1), 4.6, 3.2), DARK_BLUE)


def draw_redo(p):
    draw_undo(p, mirror=True)


def draw_selection(p):
    p.body(polygon([(9, 3), (9, 26), (14.2, 21.2), (18, 29.5), (21.6, 28), (17.8, 19.8), (24.5, 19.8)]),
           PAPER, outline=INK)


def draw_delete(p):
    w = 6.5 if not p.small else 7
    p.body(union(line([(7, 7), (25, 25)], w), line([(25, 7), (7, 25)], w)), RED)


def draw_link(p):
    p.body(chain_link(20.5, 11.5, 3.5, 6.5, 4.2), STEEL)
    p.body(chain_link(11.5, 20.5, 3.5, 6.5, 4.2), STEEL)


def draw_break_link(p):
    p.body(chain_link(8.5, 23.5, 2.5, 6, 4.2), STEEL)
    p.body(chain_link(23.5, 8.5, 2.5, 6, 4.2), STEEL)
    p.flat(union(line([(11.5, 12.5), (14.5, 15)], 2.2), line([(17, 17.5), (20, 19.5)], 2.2)), RED)
    p.flat(line([(14, 9), (15.5, 13)], 2.2), RED)
    p.flat(line([(18, 23), (16.5, 19)], 2.2), RED)


def note_sheet(p, x0, y0, x1, y1, lines=True):
    p.body(box(x0, y0, x1, y1, 1.5), NOTE)
    if lines:
        text_lines(p, x0 + 3.5, x1 - 3.5, [y0 + 6, y0 + 10.5, y0 + 15], 1.6, (150, 120, 40))


def draw_add_note(p):
    note_sheet(p, 2, 2, 26, 26, lines=not p.small)
    badge(p, True)


def draw_erase_note(p):
    note_sheet(p, 2, 2, 26, 26, lines=not p.small)
    badge(p, False)


def draw_properties(p):
    p.body(hexagon(13, 13, 12), BLUE)
    pencil(p, (29.5, 10), (11, 28.5), 6.2)


def draw_cluster(p):
    p.body(box(1, 3, 31, 29, 6), LILAC, outline=mix(PURPLE, BLACK, 0.35))
    small_hexes(p, [(10.5, 21), (21.5, 21), (16, 11.5)], 6)


def draw_shape_colour(p):
    # 24-unit design box
    p.body(hexagon(12, 9.5, 8.5), ORANGE)
    p.body(box(2, 19, 22, 23.5), ORANGE)


def draw_text_colour(p):
    # 24-unit design box
    p.flat(union(line([(5, 16.5), (12, 2.5), (19, 16.5)], 3.2), line([(8.5, 11.5), (15.5, 11.5)], 2.6)),
           INK)
    p.body(box(2, 19, 22, 23.5), RED)


def draw_group(p):
    # 24-unit design box
    small_hexes(p, hexagon_centres_group(), 5.6)


def hexagon_centres_group():
    w = 5.6 * math.sqrt(3)
    return [(12 - w / 2, 15.5), (12 + w / 2, 15.5), (12, 15.5 - 5.6 * 1.5)]


def draw_ungroup(p):
    small_hexes(p, [(5.5, 17), (18.5, 17), (12, 6)], 4.8)


def draw_uncluster(p):
    frame = box(1.5, 6, 18, 22.5, 3.5)
    gap = box(9, 0, 24, 13)
    p.body(cut(ring(frame, 2.6), gap), PURPLE, rim=False)
    small_hexes(p, [(7.5, 16)], 4.3)
    small_hexes(p, [(18, 7)], 4.3)
    p.flat(line([(11.5, 12), (14, 10)], 1.8), INK)


def draw_reorganise(p):
    # 16-unit design box
    p.body(box(0.5, 0.5, 15.5, 15.5, 2.5), LILAC, outline=mix(PURPLE, BLACK, 0.35), rim=False)
    for x0, y0 in ((3, 3), (8.5, 3), (3, 8.5), (8.5, 8.5)):
        p.flat(box(x0, y0, x0 + 4.5, y0 + 4.5), DARK_BLUE)


def connector(p, points, start_dot=True):
    # 24-unit design box
    head = 6.0
    last, before = points[-1], points[-2]
    d = (last[0] - before[0], last[1] - before[1])
    n = math.hypot(*d)
    end = (last[0] - d[0] / n * head * 0.8, last[1] - d[1] / n * head * 0.8)
    p.flat(line(points[:-1] + [end], 2.4), INK)
    p.flat(arrow_head(last, d, head, 4.2), INK)
    if start_dot:
        p.body(circle(points[0][0], points[0][1], 3.2), BLUE, rim=False)


def draw_straight_arrow(p):
    connector(p, [(4, 20), (21, 3)])


def draw_stairs_arrow(p):
    connector(p, [(3.5, 20), (12, 20), (12, 4.5), (22, 4.5)])


def draw_curved_arrow(p):
    connector(p, bezier((3.5, 20), (15, 22), (8, 4), (22, 4.5)))


def draw_new(p):
    page(p, 5, 2, 26, 30, 7)
    badge(p, True)


def draw_new_with_shapes(p):
    page(p, 5, 2, 26, 30, 7)
    small_hexes(p, [(11, 10), (17, 18)] if p.small else [(10.5, 9.5), (17.5, 9.5), (10.5, 19)], 4.2)
    badge(p, True)


def draw_open(p):
    p.body(polygon([(2, 6), (12, 6), (14.5, 9), (27, 9), (27, 27), (2, 27)]), AMBER)
    p.body(box(6, 11, 25, 22), PAPER, rim=False)
    p.body(polygon([(2, 27), (6.5, 15), (31, 15), (27, 27)]), mix(AMBER, WHITE, 0.15))


def draw_text_file(p):
    page(p, 5, 2, 27, 30, 7)
    if p.small:
        text_lines(p, 9, 23, [12, 17, 22], 2.2, INK)
    else:
        text_lines(p, 9, 23, [11, 15, 19, 23], 1.6, INK)


def floppy(p, x0, y0, s):
    def b(a, b_, c, d, r=0.0):
        return box(x0 + a * s, y0 + b_ * s, x0 + c * s, y0 + d * s, r * s)

    p.body(b(0, 0, 26, 26, 2.5), DARK_BLUE)
    p.body(b(6, 0, 20, 9), STEEL, rim=False)
    p.flat(b(15, 1.8, 18, 7.2), (70, 80, 96))
    p.body(b(4, 13, 22, 26), PAPER, rim=False)
    if not p.small and s > 0.9:
        text_lines(p, x0 + 7 * s, x0 + 19 * s, [y0 + 17.5 * s, y0 + 21.5 * s], 1.4)


def draw_save(p):
    floppy(p, 3, 3, 1.0)


def draw_save_as(p):
    floppy(p, 1, 1, 0.8)
    pencil(p, (31, 13), (14, 30), 6)


def draw_save_picture(p):
    p.body(box(1.5, 4, 30.5, 28), PAPER)
    p.body(box(5, 7.5, 27, 24.5), SKY, rim=False)
    p.body(circle(21.5, 12.5, 3), AMBER, rim=False)
    p.body(intersect(polygon([(5, 24.5), (12.5, 13), (17.5, 19.5), (21.5, 15), (27, 24.5)]),
                     box(5, 7.5, 27, 24.5)), GREEN, rim=False)


def draw_magnet(p):
    w = 7.5
    shape = union(arc(16, 15, 8.25, 180, 360, w), box(16 - 8.25 - w / 2, 15, 16 - 8.25 + w / 2, 28),
                  box(16 + 8.25 - w / 2, 15, 16 + 8.25 + w / 2, 28))
    p.body(shape, RED)
    p.body(box(16 - 8.25 - w / 2, 23, 16 - 8.25 + w / 2, 29), STEEL, rim=False)
    p.body(box(16 + 8.25 - w / 2, 23, 16 + 8.25 + w / 2, 29), STEEL, rim=False)


def draw_print(p):
    p.body(box(8, 2, 24, 13), PAPER, rim=False)
    p.body(box(2, 11, 30, 25, 2.5), STEEL)
    p.flat(box(7, 19, 25, 21), (70, 80, 96))
    p.body(box(8, 20, 24, 30.5), PAPER, rim=False)
    if not p.small:
        text_lines(p, 11, 21, [24, 27.5], 1.4)
    p.body(circle(25.5, 15, 1.6), GREEN, rim=False)


def draw_print_preview(p):
    page(p, 3, 2, 23, 29, 6)
    if not p.small:
        text_lines(p, 6.5, 19, [9, 13, 17], 1.5)
    magnifier(p, 19, 18, 6.5)


def draw_page_setup(p):
    page(p, 4, 2, 28, 30, 7)
    if p.small:
        p.flat(ring(box(8.5, 8, 23.5, 25.5), 1.8), DARK_BLUE)
    else:
        dashes = lambda x, y: -1 if (int((x + y) / 2.5) % 2 == 0) else 1  # noqa: E731
        p.flat(intersect(ring(box(8, 7.5, 24, 26), 1.3), dashes), DARK_BLUE)


def draw_brainstorming(p):
    for a in (200, 235, 270, 305, 340):
        ca, sa = math.cos(math.radians(a)), math.sin(math.radians(a))
        p.flat(line([(16 + 10 * ca, 13 + 10 * sa), (16 + 13.5 * ca, 13 + 13.5 * sa)],
                    2 if not p.small else 2.6), (214, 150, 20))
    p.body(union(circle(16, 13, 7.5), box(12, 17, 20, 23, 1)), AMBER)
    p.body(box(11.5, 22, 20.5, 29.5, 2), STEEL)
    if not p.small:
        p.flat(line([(12.5, 25.5), (19.5, 25.5)], 1.2), (90, 100, 116))


def draw_ask_ai(p):
    bubble = union(box(2, 3, 30, 23, 6), polygon([(7, 21), (6.5, 30), (15, 21)]))
    p.body(bubble, SKY)
    star = []
    for i in range(8):
        r = 8 if i % 2 == 0 else 2.3
        a = math.radians(-90 + 45 * i)
        star.append((15.5 + r * math.cos(a), 13 + r * math.sin(a)))
    p.body(polygon(star), AMBER, outline=mix(AMBER, BLACK, 0.45), rim=False)
    if not p.small:
        small = []
        for i in range(8):
            r = 3.6 if i % 2 == 0 else 1.1
            a = math.radians(-90 + 45 * i)
            small.append((24.5 + r * math.cos(a), 8 + r * math.sin(a)))
        p.body(polygon(small), AMBER, outline=mix(AMBER, BLACK, 0.45), rim=False)


def draw_collapse(p):
    p.body(box(2, 12.5, 30, 19.5, 3), LILAC, outline=mix(PURPLE, BLACK, 0.35))
    vertical_arrow(p, 16, 0.5, 10.5, 3, INK, 6)
    vertical_arrow(p, 16, 31.5, 21.5, 3, INK, 6)


def draw_expand(p):
    p.body(box(2, 9, 30, 23, 4), LILAC, outline=mix(PURPLE, BLACK, 0.35))
    small_hexes(p, [(9.5, 16), (16, 16), (22.5, 16)], 4.4)
    vertical_arrow(p, 16, 8, 0.5, 3, INK, 6)
    vertical_arrow(p, 16, 24, 31.5, 3, INK, 6)


def draw_distill(p):
    small_hexes(p, [(8, 5.5), (16, 4.5), (24, 5.5)], 4)
    p.body(polygon([(2, 9), (30, 9), (19.5, 19), (19.5, 23.5), (12.5, 25.5), (12.5, 19)]), STEEL)
    p.body(hexagon(16, 28, 3.8), PURPLE, rim=False)


def draw_show_icons(p):
    # 16-unit design box
    p.body(box(0.5, 0.5, 10.5, 11.5, 1), NOTE, rim=False)
    p.flat(line([(3, 4.5), (8, 4.5)], 1.1), (150, 120, 40))
    p.flat(line([(3, 7.5), (8, 7.5)], 1.1), (150, 120, 40))
    p.body(chain_link(11, 11.5, 1.8, 3, 2.2), STEEL, rim=False)


def draw_show_numbers(p):
    # 16-unit design box
    w = 1.7
    p.flat(union(line([(2.5, 5), (5, 2.5), (5, 13.5)], w), line([(2.5, 13.5), (7.5, 13.5)], w)), INK)
    p.flat(union(arc(11.5, 5.8, 2.9, 170, 400, w), line([(13.8, 7.8), (9, 13.5), (14.5, 13.5)], w)),
           INK)


def draw_parameters(p):
    teeth, r_in, r_out = 8, 10.5, 14.5

    def gear(x, y):
        dx, dy = x - 16, y - 16
        a = math.atan2(dy, dx) * teeth / (2 * math.pi)
        f = a - math.floor(a)
        tooth = 1.0 if 0.25 < f < 0.75 else 0.0
        edge = min(abs(f - 0.25), abs(f - 0.75)) * 2 * math.pi * 13 / teeth
        r = r_out if tooth else r_in
        d = math.hypot(dx, dy) - r
        if tooth and d > 0:
            return d
        if not tooth and d > 0:
            return min(d, math.hypot(max(0, math.hypot(dx, dy) - r_out), edge))
        return max(d, -edge) if tooth else d

    p.body(cut(gear, circle(16, 16, 4.5)), STEEL)


def draw_full_screen(p):
    p.body(box(8, 9, 24, 23, 1.5), SKY)
    w = 2.6
    for sx, sy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
        tip = (16 + sx * 14.5, 16 + sy * 14.5)
        p.flat(line([(16 + sx * 10, 16 + sy * 10), (tip[0] - sx * 3, tip[1] - sy * 3)], w), INK)
        p.flat(polygon([tip, (tip[0] - sx * 7.5, tip[1]), (tip[0], tip[1] - sy * 7.5)]), INK)


def draw_zoom_in(p):
    magnifier(p, 13, 13, 10, "+")


def draw_zoom_out(p):
    magnifier(p, 13, 13, 10, "-")


def draw_zoom_fit(p):
    w = 2.6
    for sx, sy in ((-1, -1), (1, -1), (-1, 1), (1, 1)):
        cx, cy = 16 + sx * 14, 16 + sy * 14
        p.flat(line([(cx, cy - sy * 7), (cx, cy), (cx - sx * 7, cy)], w), INK)
    magnifier(p, 14, 14, 7.5, None)


def draw_panning(p):
    skin, edge = PAPER, INK
    fingers = [((10.5, 17), (10.5, 7), 2.4), ((15.2, 16), (15.2, 4.5), 2.4),
               ((19.9, 16), (19.9, 5.5), 2.4), ((24.4, 18), (24.4, 9), 2.2)]
    for a, b, r in fingers:
        p.body(line([a, b], 2 * r), skin, outline=edge, rim=False)
    p.body(line([(8.5, 25.5), (4.5, 17.5)], 4.6), skin, outline=edge, rim=False)
    p.body(union(box(8.2, 14.5, 26.6, 26, 4), polygon([(9, 24), (13, 30), (23, 30), (26.6, 22)])),
           skin, outline=edge, rim=False)
    if not p.small:
        for x in (13, 17.6, 22.2):
            p.flat(line([(x, 14.5), (x, 17.5)], 1.0), edge)


def align_bars(p, horizontal, where):
    """Two bars aligned on a guide line. horizontal: the bars lie along x
    (left, centre, right alignment); where: 0 start, 1 centre, 2 end."""
    long_, short = 16.0, 9.0
    size = 24.0  # the picture's long side
    def bar(length, across0, across1):
        if where == 0:
            a0 = 4.0
        elif where == 1:
            a0 = size / 2 - length / 2
        else:
            a0 = size - 4.0 - length
        if horizontal:
            return box(a0, across0, a0 + length, across1)
        return box(across0, a0, across1, a0 + length)

    p.body(bar(long_, 3.5, 9.5), BLUE, rim=False)
    p.body(bar(short, 12.5, 18.5), BLUE, rim=False)
    guide = {0: 3.0, 1: size / 2, 2: size - 3.0}[where]
    if horizontal:
        p.flat(line([(guide, 1), (guide, 21)], 2.0), INK)
    else:
        p.flat(line([(1, guide), (21, guide)], 2.0), INK)


# name: (drawing, width, height, design width, small 16 x 16 drawing wanted)
PICTURES = {
    "title": (draw_title, 32, 32, 32, True),
    "line": (draw_line, 32, 32, 32, True),
    "copy": (draw_copy, 32, 32, 32, True),
    "paste": (draw_paste, 32, 32, 32, True),
    "undo": (draw_undo, 16, 16, 16, False),
    "redo": (draw_redo, 16, 16, 16, False),
    "selection": (draw_selection, 32, 32, 32, True),
    "delete": (draw_delete, 32, 32, 32, True),
    "link": (draw_link, 32, 32, 32, True),
    "break_link": (draw_break_link, 32, 32, 32, True),
    "add_note": (draw_add_note, 32, 32, 32, True),
    "erase_note": (draw_erase_note, 32, 32, 32, True),
    "properties": (draw_properties, 32, 32, 32, True),
    "cluster": (draw_cluster, 32, 32, 32, True),
    "shape_colour": (draw_shape_colour, 24, 24, 24, False),
    "text_colour": (draw_text_colour, 24, 24, 24, False),
    "group": (draw_group, 24, 24, 24, False),
    "uncluster": (draw_uncluster, 24, 24, 24, False),
    "ungroup": (draw_ungroup, 24, 24, 24, False),
    "reorganise": (draw_reorganise, 16, 16, 16, False),
    "straight_arrow": (draw_straight_arrow, 24, 24, 24, False),
    "stairs_arrow": (draw_stairs_arrow, 24, 24, 24, False),
    "curved_arrow": (draw_curved_arrow, 24, 24, 24, False),
    "new": (draw_new, 32, 32, 32, True),
    "new_with_shapes": (draw_new_with_shapes, 32, 32, 32, True),
    "open": (draw_open, 32, 32, 32, True),
    "text_file": (draw_text_file, 32, 32, 32, True),
    "save": (draw_save, 32, 32, 32, True),
    "save_as": (draw_save_as, 32, 32, 32, True),
    "save_picture": (draw_save_picture, 32, 32, 32, True),
    "magnet": (draw_magnet, 32, 32, 32, True),
    "print": (draw_print, 32, 32, 32, True),
    "print_preview": (draw_print_preview, 32, 32, 32, True),
    "page_setup": (draw_page_setup, 32, 32, 32, True),
    "brainstorming": (draw_brainstorming, 32, 32, 32, True),
    "ask_ai": (draw_ask_ai, 32, 32, 32, True),
    "collapse": (draw_collapse, 32, 32, 32, True),
    "expand": (draw_expand, 32, 32, 32, True),
    "distill": (draw_distill, 32, 32, 32, True),
    "show_icons": (draw_show_icons, 16, 16, 16, False),
    "show_numbers": (draw_show_numbers, 16, 16, 16, False),
    "parameters": (draw_parameters, 32, 32, 32, True),
    "full_screen": (draw_full_screen, 30, 30, 32, True),
    "zoom_in": (draw_zoom_in, 32, 32, 32, True),
    "zoom_out": (draw_zoom_out, 32, 32, 32, True),
    "zoom_fit": (draw_zoom_fit, 32, 32, 32, True),
    "panning": (draw_panning, 32, 32, 32, True),
    "align_left": (lambda p: align_bars(p, True, 0), 24, 22, 24, False),
    "align_center": (lambda p: align_bars(p, True, 1), 24, 22, 24, False),
    "align_right": (lambda p: align_bars(p, True, 2), 24, 22, 24, False),
    "align_top": (lambda p: align_bars(p, False, 0), 22, 24, 22, False),
    "align_middle": (lambda p: align_bars(p, False, 1), 22, 24, 22, False),
    "align_bottom": (lambda p: align_bars(p, False, 2), 22, 24, 22, False),
}

# The shape kinds: 32 x 32 for the dialogs and the ribbon's tools, plus the
# tools' 16 x 16 drawings.
SHAPES = {
    "hexagon": draw_hexagon,
    "flat_hexagon": draw_flat_hexagon,
    "rectangle": draw_rectangle,
    "rounded_rectangle": draw_rounded_rectangle,
    "circle": draw_circle,
}


def draw(drawing, width, height, design, small):
    p = Picture(width, height, width / design, small)
    drawing(p)
    return p.render()


CODE_CHARS = ("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
              ".,:;!?#$%&*+-=/<>()[]{}@^_|~`'")


def write_xpm(path, name, pixels):
    colours = sorted({c for row in pixels for c in row if c is not None})
    codes = {c: CODE_CHARS[i // len(CODE_CHARS)] + CODE_CHARS[i % len(CODE_CHARS)]
             for i, c in enumerate(colours)}
    height, width = len(pixels), len(pixels[0])
    lines = [f'"{width} {height} {len(colours) + 1} 2",', '"  c None",']
    lines += [f'"{codes[c]} c #{c[0]:02X}{c[1]:02X}{c[2]:02X}",' for c in colours]
    lines += ['"' + "".join("  " if c is None else codes[c] for c in row) + '",' for row in pixels]
    lines[-1] = lines[-1].rstrip(",")
    with open(path, "w") as out:
        out.write("/* XPM */\n/* Drawn by scripts/make-ribbon-pictures.py */\n")
        out.write(f"static const char* const {name}[] = {{\n")
        out.write("\n".join(lines) + "\n};\n")


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in rows)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        out.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        out.write(chunk(b"IEND", b""))


def contact_sheet(path, drawn, zoom=3, columns=8):
    """Each picture at its own size and its 16-pixel drawing, enlarged."""
    cell_w, cell_h = (32 + 16 + 12) * zoom, (32 + 8) * zoom
    rows_n = (len(drawn) + columns - 1) // columns
    width, height = columns * cell_w, rows_n * cell_h
    canvas = [[MATTE for _ in range(width)] for _ in range(height)]
    for index, (_, big, small) in enumerate(drawn):
        ox = (index % columns) * cell_w + 4 * zoom
        oy = (index // columns) * cell_h + 4 * zoom
        for pic, dx in ((big, 0), (small, 36)):
            if pic is None:
                continue
            for y, row in enumerate(pic):
                for x, c in enumerate(row):
                    if c is None:
                        continue
                    for zy in range(zoom):
                        for zx in range(zoom):
                            canvas[oy + y * zoom + zy][ox + (x + dx) * zoom + zx] = c
    write_png(path, [[tuple(int(v) for v in c) for c in row] for row in canvas])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--preview", help="also write a contact sheet of every picture (PNG)")
    args = parser.parse_args()

    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")
    folder = os.path.join(root, "ribbon")
    os.makedirs(folder, exist_ok=True)
    drawn = []
    for name, drawing in SHAPES.items():
        big = draw(drawing, 32, 32, 32, False)
        small = draw(drawing, 16, 16, 32, True)
        write_xpm(os.path.join(root, f"shape_{name}.xpm"), f"shape_{name}_xpm", big)
        write_xpm(os.path.join(folder, f"{name}_16.xpm"), f"ribbon_{name}_16_xpm", small)
        drawn.append((name, big, small))
    for name, (drawing, width, height, design, has_small) in PICTURES.items():
        big = draw(drawing, width, height, design, False)
        write_xpm(os.path.join(folder, f"{name}.xpm"), f"ribbon_{name}_xpm", big)
        small = None
        if has_small:
            small = draw(drawing, 16, 16 * height // width, design, True)
            write_xpm(os.path.join(folder, f"{name}_16.xpm"), f"ribbon_{name}_16_xpm", small)
        drawn.append((name, big, small))
    if args.preview:
        contact_sheet(args.preview, drawn)


if __name__ == "__main__":
    main()

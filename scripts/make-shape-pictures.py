#!/usr/bin/env python3
"""Draws the five 32 x 32 shape pictures (pointy hexagon, flat hexagon,
rectangle, rounded rectangle, circle), light blue with a darker outline on a
transparent background, and writes them as XPM files into resources/.

Run from the repository root: python3 scripts/make-shape-pictures.py
Each pixel is supersampled 4 x 4: a pixel at least half inside the shape is
painted, the outline where it is at least half inside the outline band."""
import math
import os

SIZE = 32
SS = 4
FILL = "#9CD3F5"
EDGE = "#2F6FA8"
BAND = 1.6  # outline width in pixels


def polygon(points):
    def inside(x, y):
        n = len(points)
        c = False
        for i in range(n):
            x1, y1 = points[i]
            x2, y2 = points[(i + 1) % n]
            if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
                c = not c
        return c

    def edge_distance(x, y):
        best = 1e9
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            best = min(best, math.hypot(x - ax - t * dx, y - ay - t * dy))
        return best

    return lambda x, y: (inside(x, y), edge_distance(x, y))


def hexagon(pointy):
    c, r = 15.5, 15.0
    start = -90 if pointy else 0
    pts = [(c + r * math.cos(math.radians(start + 60 * i)),
            c + r * math.sin(math.radians(start + 60 * i))) for i in range(6)]
    return polygon(pts)


def rounded(x0, y0, x1, y1, rad):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2, (y1 - y0) / 2

    def f(x, y):
        # signed distance to a rounded box: negative inside
        qx = abs(x - cx) - hx + rad
        qy = abs(y - cy) - hy + rad
        d = math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - rad
        return (d <= 0, abs(d))
    return f


def circle(x, y):
    d = math.hypot(x - 15.5, y - 15.5) - 15.0
    return (d <= 0, abs(d))


SHAPES = {
    "shape_hexagon": hexagon(True),
    "shape_flat_hexagon": hexagon(False),
    "shape_rectangle": rounded(1.0, 5.0, 31.0, 27.0, 0.0),
    "shape_rounded_rectangle": rounded(1.0, 5.0, 31.0, 27.0, 6.0),
    "shape_circle": circle,
}


def render(shape):
    rows = []
    for py in range(SIZE):
        row = ""
        for px in range(SIZE):
            fill = edge = 0
            for sy in range(SS):
                for sx in range(SS):
                    x = px + (sx + 0.5) / SS
                    y = py + (sy + 0.5) / SS
                    inside, dist = shape(x, y)
                    if inside and dist <= BAND:
                        edge += 1
                    elif inside:
                        fill += 1
            total = SS * SS
            if edge + fill < total / 2:
                row += " "
            elif edge >= fill / 2:
                row += "o"
            else:
                row += "."
        rows.append(row)
    return rows


def write(name, rows):
    out = ['/* XPM */', f'static const char* const {name}_xpm[] = {{',
           f'"{SIZE} {SIZE} 3 1",', '"  c None",', f'". c {FILL}",', f'"o c {EDGE}",']
    out += [f'"{r}",' for r in rows[:-1]] + [f'"{rows[-1]}"}};']
    with open(os.path.join("resources", name + ".xpm"), "w") as f:
        f.write("\n".join(out) + "\n")


for name, shape in SHAPES.items():
    write(name, render(shape))

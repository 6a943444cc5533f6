#!/usr/bin/env python3
"""Draws the canvas's tool cursors (XPM) and its "Working..." animation (GIF).

Run from the repository root; it rewrites resources/cursor_*.xpm and
resources/working.gif. Pure Python, no image library: the pictures are small
and simple enough to rasterise here, and the output is the same on every
machine.
"""
import math
import os
import struct

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")

# ---------------------------------------------------------------- rasteriser


class Picture:
    """A grid of colour keys; None is transparent."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[None] * w for _ in range(h)]

    def put(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = c

    def paint(self, mask, fill, outline="#000000"):
        """Fills a mask (a set of (x, y)) and outlines its border pixels."""
        for (x, y) in mask:
            edge = any((x + dx, y + dy) not in mask
                       for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            c = outline if (edge and outline) else fill
            if c:
                self.put(x, y, c)


def inside_polygon(px, py, pts):
    inside = False
    n = len(pts)
    for i in range(n):
        x1, y1 = pts[i]
        x2, y2 = pts[(i + 1) % n]
        if (y1 > py) != (y2 > py):
            xc = x1 + (py - y1) * (x2 - x1) / (y2 - y1)
            if px < xc:
                inside = not inside
    return inside


def polygon(w, h, pts):
    return {(x, y) for y in range(h) for x in range(w)
            if inside_polygon(x + 0.5, y + 0.5, pts)}


def ellipse(w, h, cx, cy, rx, ry):
    return {(x, y) for y in range(h) for x in range(w)
            if ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1.0}


def rect(x0, y0, x1, y1):
    return {(x, y) for y in range(y0, y1) for x in range(x0, x1)}


def rounded_rect(x0, y0, x1, y1, r):
    out = set()
    for y in range(y0, y1):
        for x in range(x0, x1):
            cx = min(max(x + 0.5, x0 + r), x1 - r)
            cy = min(max(y + 0.5, y0 + r), y1 - r)
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                out.add((x, y))
    return out


def thick_line(w, h, x1, y1, x2, y2, width):
    out = set()
    dx, dy = x2 - x1, y2 - y1
    ll = dx * dx + dy * dy
    for y in range(h):
        for x in range(w):
            px, py = x + 0.5, y + 0.5
            t = 0.0 if ll == 0 else max(0.0, min(1.0, ((px - x1) * dx + (py - y1) * dy) / ll))
            if math.hypot(px - (x1 + t * dx), py - (y1 + t * dy)) <= width / 2:
                out.add((x, y))
    return out


def ring(w, h, cx, cy, r_out, r_in):
    return ellipse(w, h, cx, cy, r_out, r_out) - ellipse(w, h, cx, cy, r_in, r_in)


def hexagon(cx, cy, r, flat):
    start = 0 if flat else 30
    return [(cx + r * math.cos(math.radians(start + 60 * i)),
             cy + r * math.sin(math.radians(start + 60 * i))) for i in range(6)]


# ---------------------------------------------------------------- cursor parts

BLACK, WHITE = "#000000", "#FFFFFF"
SHAPE_FILL = "#7FE0F0"


def pointer(p):
    """A small arrow pointer whose tip is the top-left pixel (the hot spot)."""
    pts = [(0, 0), (0, 15), (4, 11.5), (7, 17.5), (9.5, 16.5), (6.5, 10.5), (11, 10.5)]
    p.paint(polygon(p.w, p.h, pts), WHITE, BLACK)


def crosshair(p, cx=5, cy=5):
    """A cross whose centre pixel (cx, cy) is the hot spot."""
    # A white halo keeps the cross visible on dark shapes.
    for d in range(-5, 6):
        for (x, y) in ((cx + d, cy), (cx, cy + d)):
            for hx in (-1, 0, 1):
                for hy in (-1, 0, 1):
                    if 0 <= x + hx < p.w and 0 <= y + hy < p.h and p.px[y + hy][x + hx] is None:
                        p.put(x + hx, y + hy, WHITE)
    for d in range(-5, 6):
        p.put(cx + d, cy, BLACK)
        p.put(cx, cy + d, BLACK)


def chain(p, broken):
    w, h = p.w, p.h
    a = ring(w, h, 17, 23, 6, 3.5)
    b = ring(w, h, 25, 15, 6, 3.5)
    p.paint(a, "#5A6E8C", BLACK)
    p.paint(b, "#A8B4C4", BLACK)
    if broken:
        for (x, y) in thick_line(w, h, 13, 11, 29, 27, 2.5):
            p.put(x, y, "#E02020")


def note(p, x0=13, y0=13):
    w, h = p.w, p.h
    p.paint(rect(x0, y0, x0 + 16, y0 + 18), "#FFE873", BLACK)
    for i in range(3):
        for x in range(x0 + 3, x0 + 13):
            p.put(x, y0 + 5 + 4 * i, "#8C7A2A")


def cursor(name, w, h, draw, hot):
    p = Picture(w, h)
    draw(p)
    write_xpm(name, p)
    return name, hot


def write_xpm(name, p):
    colours = sorted({c for row in p.px for c in row if c is not None})
    keys = {None: " "}
    alphabet = ".#abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
    for i, c in enumerate(colours):
        keys[c] = alphabet[i]
    lines = [f"/* XPM */", f"static const char* {name}_xpm[] = {{",
             f'"{p.w} {p.h} {len(colours) + 1} 1",', '"  c None",']
    lines += [f'"{keys[c]} c {c}",' for c in colours]
    rows = ['"' + "".join(keys[c] for c in row) + '"' for row in p.px]
    lines += [r + "," for r in rows[:-1]] + [rows[-1]]
    lines.append("};")
    with open(os.path.join(OUT, name + ".xpm"), "w") as f:
        f.write("\n".join(lines) + "\n")


def shape_cursor(glyph):
    def draw(p):
        p.paint(glyph(p), SHAPE_FILL, BLACK)
        pointer(p)
    return draw


def cross_cursor(extra):
    def draw(p):
        extra(p)
        crosshair(p)
    return draw


def delete_glyph(p):
    p.paint(thick_line(p.w, p.h, 13, 13, 29, 29, 4) | thick_line(p.w, p.h, 29, 13, 13, 29, 4),
            "#E02020", BLACK)


def colour_glyph(p):
    # A small paint brush: a handle and a coloured tip (24 x 24 picture).
    p.paint(thick_line(p.w, p.h, 22, 9, 14, 17, 3), "#9C6B30", BLACK)
    p.paint(polygon(p.w, p.h, [(14, 15), (17, 18), (13, 23), (9, 23), (10, 19)]), "#2E7BE6", BLACK)


def move_cursor(p):
    # Two colours only: a pointer and a four-way arrow beside it.
    w, h = p.w, p.h
    m = set()
    m |= thick_line(w, h, 12, 21, 30, 21, 2) | thick_line(w, h, 21, 12, 21, 30, 2)
    for (tx, ty, ax, ay) in ((11, 21, 1, 0), (31, 21, -1, 0), (21, 11, 0, 1), (21, 31, 0, -1)):
        pts = [(tx, ty), (tx + 5 * ax + 3.5 * ay, ty + 5 * ay + 3.5 * ax),
               (tx + 5 * ax - 3.5 * ay, ty + 5 * ay - 3.5 * ax)]
        m |= polygon(w, h, pts)
    p.paint(m, BLACK, WHITE)
    pointer(p)


def hand_cursor(p):
    # A pointing hand whose index finger tip is at (16, 0).
    w, h = p.w, p.h
    m = rounded_rect(14, 0, 19, 16, 2.5)              # index finger
    m |= rounded_rect(19, 8, 23, 17, 2)               # middle finger
    m |= rounded_rect(23, 10, 27, 18, 2)              # ring finger
    m |= rounded_rect(9, 14, 14, 20, 2.5)             # thumb
    m |= rounded_rect(11, 15, 27, 29, 4)              # palm
    p.paint(m, WHITE, BLACK)


def panning_cursor(p):
    w, h = p.w, p.h
    m = set()
    for x0 in (12, 16, 20, 24):
        m |= rounded_rect(x0, 9 if x0 in (16, 20) else 11, x0 + 4, 22, 2)
    m |= rounded_rect(11, 16, 29, 30, 4)
    p.paint(m, "#F4D2B0", BLACK)
    crosshair(p)


CURSORS = [
    # slot, name, size, drawing, hot spot (None: the picture's default, its top-left corner)
    (0, "cursor_flat_hexagon", 32, cross_cursor(lambda p: p.paint(
        polygon(p.w, p.h, hexagon(21, 21, 10, True)), SHAPE_FILL, BLACK)), (5, 5)),
    (1, "cursor_hexagon", 32, shape_cursor(lambda p: polygon(p.w, p.h, hexagon(21, 21, 10, False))), None),
    (2, "cursor_circle", 32, shape_cursor(lambda p: ellipse(p.w, p.h, 21, 21, 10, 10)), None),
    (3, "cursor_rectangle", 32, shape_cursor(lambda p: rect(10, 13, 31, 29)), None),
    (4, "cursor_rounded_rectangle", 32, shape_cursor(lambda p: rounded_rect(10, 13, 31, 29, 5)), None),
    (5, "cursor_link", 32, cross_cursor(lambda p: chain(p, False)), (5, 5)),
    (7, "cursor_break_link", 32, cross_cursor(lambda p: chain(p, True)), (5, 5)),
    (8, "cursor_delete", 32, cross_cursor(delete_glyph), (5, 5)),
    (9, "cursor_colour", 24, cross_cursor(colour_glyph), (5, 5)),
    (10, "cursor_move", 32, move_cursor, None),
    (11, "cursor_hand", 32, hand_cursor, (16, 0)),
    (12, "cursor_add_note", 32, cross_cursor(lambda p: note(p)), (5, 5)),
    (13, "cursor_erase_note", 32, cross_cursor(lambda p: (note(p), delete_glyph(p))), (5, 5)),
    (14, "cursor_panning", 32, cross_cursor(panning_cursor), (5, 5)),
]

# ---------------------------------------------------------------- GIF writer


def lzw(indices, min_code_size):
    clear, end = 1 << min_code_size, (1 << min_code_size) + 1
    out, bits, nbits = bytearray(), 0, 0

    def emit(code, size):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    def reset():
        return {(i,): i for i in range(clear)}, end + 1, min_code_size + 1

    table, next_code, size = reset()
    emit(clear, size)
    cur = ()
    for idx in indices:
        cand = cur + (idx,)
        if cand in table:
            cur = cand
            continue
        emit(table[cur], size)
        if next_code < 4096:
            table[cand] = next_code
            if next_code == (1 << size) and size < 12:
                size += 1
            next_code += 1
        else:
            emit(clear, size)
            table, next_code, size = reset()
        cur = (idx,)
    if cur:
        emit(table[cur], size)
    emit(end, size)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def sub_blocks(data):
    out = bytearray()
    for i in range(0, len(data), 255):
        chunk = data[i:i + 255]
        out.append(len(chunk))
        out += chunk
    out.append(0)
    return bytes(out)


def write_gif(path, w, h, palette, frames):
    """frames: list of (delay in 1/100 s, (x, y, fw, fh), indices)."""
    bits = max(1, (len(palette) - 1).bit_length())
    palette = palette + [(0, 0, 0)] * ((1 << bits) - len(palette))
    out = bytearray(b"GIF89a")
    out += struct.pack("<HHBBB", w, h, 0x80 | ((bits - 1) << 4) | (bits - 1), 0, 0)
    for r, g, b in palette:
        out += bytes((r, g, b))
    out += b"\x21\xFF\x0BNETSCAPE2.0\x03\x01\x00\x00\x00"  # loop for ever
    for delay, (x, y, fw, fh), indices in frames:
        out += b"\x21\xF9\x04" + struct.pack("<BHBB", 1 << 2, delay, 0, 0)
        out += b"\x2C" + struct.pack("<HHHHB", x, y, fw, fh, 0)
        code_size = max(2, bits)
        out += bytes((code_size,)) + sub_blocks(lzw(indices, code_size))
    out += b"\x3B"
    with open(path, "wb") as f:
        f.write(out)


def working_animation():
    """A ring of twelve dots whose dark head turns once in 92 frames."""
    size, frames_n, levels = 150, 92, 32
    ink = (30, 90, 180)
    palette = [tuple(round(255 + (c - 255) * i / (levels - 1)) for c in ink) for i in range(levels)]
    cx = cy = size / 2
    ring_r, dot_r, ss = 48, 9, 3
    box = (int(cx - ring_r - dot_r - 2), int(cy - ring_r - dot_r - 2))
    bw = bh = size - 2 * box[0]
    dots = [(cx + ring_r * math.cos(2 * math.pi * k / 12 - math.pi / 2),
             cy + ring_r * math.sin(2 * math.pi * k / 12 - math.pi / 2)) for k in range(12)]
    frames = []
    for f in range(frames_n):
        head = 12 * f / frames_n
        shades = []
        for k in range(12):
            behind = (head - k) % 12
            shades.append(0.15 + 0.85 * max(0.0, 1.0 - behind / 8.0))
        x0, y0 = (0, 0) if f == 0 else box
        fw, fh = (size, size) if f == 0 else (bw, bh)
        indices = []
        for y in range(y0, y0 + fh):
            for x in range(x0, x0 + fw):
                level = 0.0
                for k, (dx, dy) in enumerate(dots):
                    if abs(x + 0.5 - dx) > dot_r + 1 or abs(y + 0.5 - dy) > dot_r + 1:
                        continue
                    hits = sum(1 for i in range(ss) for j in range(ss)
                               if (x + (i + 0.5) / ss - dx) ** 2 + (y + (j + 0.5) / ss - dy) ** 2
                               <= dot_r * dot_r)
                    level = max(level, shades[k] * hits / (ss * ss))
                indices.append(round(level * (levels - 1)))
        frames.append((3 if f % 2 == 0 else 4, (x0, y0, fw, fh), indices))
    write_gif(os.path.join(OUT, "working.gif"), size, size, palette, frames)


def main():
    os.makedirs(OUT, exist_ok=True)
    for slot, name, size, draw, hot in CURSORS:
        cursor(name, size, size, draw, hot)
        print(f"slot {slot:2d}: {name}.xpm hot spot {hot or 'default'}")
    working_animation()
    print("working.gif")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Finds where a picture of the program is shown on a screenshot.

usage: find_picture.py SCREENSHOT.ppm TOP BOTTOM PICTURE.xpm [PICTURE.xpm ...]

Looks between the rows TOP and BOTTOM of the screenshot (a binary PPM) for
the first of the XPM pictures whose every opaque pixel is on screen as it is
in the file, and prints the centre of the first place found as "X Y". Exits
with 1, printing nothing, when none of them is there."""
import sys


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos) + 1
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or int(fields[3]) != 255:
        sys.exit("not an 8-bit binary PPM: " + path)
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:]


def read_xpm(path):
    """The opaque pixels as (dx, dy, (r, g, b)), and the picture's size."""
    strings = []
    with open(path) as f:
        for line in f:
            line = line.strip()
            if line.startswith('"'):
                strings.append(line[1:line.rindex('"')])
    width, height, count, cpp = (int(v) for v in strings[0].split()[:4])
    colours = {}
    for entry in strings[1:1 + count]:
        code, rest = entry[:cpp], entry[cpp:].split()
        value = rest[rest.index("c") + 1]
        colours[code] = None if value.lower() == "none" else tuple(
            int(value[i:i + 2], 16) for i in (1, 3, 5))
    pixels = []
    for y, row in enumerate(strings[1 + count:1 + count + height]):
        for x in range(width):
            colour = colours[row[x * cpp:(x + 1) * cpp]]
            if colour is not None:
                pixels.append((x, y, colour))
    return width, height, pixels


def find(shot, top, bottom, picture):
    width, height, data = shot
    pw, ph, pixels = picture
    ax, ay, anchor = pixels[len(pixels) // 2]
    anchor = bytes(anchor)
    for y in range(max(top, ay), min(bottom, height - ph + ay)):
        row = y * width * 3
        x = -1
        while True:
            x = data.find(anchor, row + (x + 1) * 3, row + width * 3)
            if x < 0:
                break
            if (x - row) % 3:
                x = (x - row) // 3
                continue
            x = (x - row) // 3
            ox, oy = x - ax, y - ay
            if ox < 0 or ox + pw > width:
                continue
            if all(data[((oy + dy) * width + ox + dx) * 3:((oy + dy) * width + ox + dx) * 3 + 3]
                   == bytes(c) for dx, dy, c in pixels):
                return ox + pw // 2, oy + ph // 2
    return None


def main():
    shot = read_ppm(sys.argv[1])
    top, bottom = int(sys.argv[2]), int(sys.argv[3])
    for path in sys.argv[4:]:
        found = find(shot, top, bottom, read_xpm(path))
        if found:
            print(*found)
            return
    sys.exit(1)


if __name__ == "__main__":
    main()

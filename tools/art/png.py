"""The PNG writer and reader of the art tools: 8-bit RGBA, colours stored exactly.

    import png
    png.write(path, rows)    rows top row first, each a list of (r, g, b, a) tuples of 0..255
    rows = png.read(path)    the rows back, from a PNG written so

Import it with sys.path.insert(0, "<repo>/tools/art").
"""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"
RGBA = 6  # the colour type


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))


def cost(line):
    """How far the bytes are from zero, either way round: a guess at how well a line compresses."""
    return sum(min(v, 256 - v) for v in line)


def filtered(lines):
    """Each line behind the cheaper by cost of filter None (0) and Up (2).

    The guess is a poor one for this art (None everywhere would compress a little smaller), but
    every committed image was written with it: changing it rewrites them all."""
    out, previous = [], bytes(len(lines[0]))
    for line in lines:
        up = bytes((a - b) & 0xFF for a, b in zip(line, previous))
        out.append(b"\x02" + up if cost(up) < cost(line) else b"\x00" + line)
        previous = line
    return b"".join(out)


def encode(rows):
    """The bytes of a PNG of the rows."""
    width = len(rows[0]) if rows else 0
    if not width or any(len(row) != width for row in rows):
        raise ValueError("a picture needs rows, all as wide and not empty")
    lines = [bytes(channel for pixel in row for channel in pixel) for row in rows]
    header = struct.pack(">IIBBBBB", width, len(rows), 8, RGBA, 0, 0, 0)
    return SIGNATURE + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(filtered(lines), 9)) + chunk(b"IEND", b"")


def write(path, rows):
    with open(path, "wb") as f:
        f.write(encode(rows))


def read(path):
    """The rows of a PNG as write makes them (8-bit RGBA, filters None and Up); others are refused."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != SIGNATURE:
        raise ValueError(f"{path}: not a PNG file")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    width, height, depth, colour_type, _, _, interlace = header
    if (depth, colour_type, interlace) != (8, RGBA, 0):
        raise ValueError(f"{path}: not an 8-bit RGBA, non-interlaced PNG")
    stride = 4 * width
    raw = zlib.decompress(b"".join(idat))
    rows, above = [], bytes(stride)
    for start in range(0, height * (stride + 1), stride + 1):
        kind, line = raw[start], raw[start + 1:start + 1 + stride]
        if kind not in (0, 2):
            raise ValueError(f"{path}: filter {kind} is neither None nor Up")
        line = bytes((v + b) & 0xFF for v, b in zip(line, above)) if kind == 2 else line
        rows.append([tuple(line[x:x + 4]) for x in range(0, stride, 4)])
        above = line
    return rows

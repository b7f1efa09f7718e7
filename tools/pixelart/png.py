"""Small PNG writer and reader (8-bit RGBA), standard library only.

    from png import write_png
    write_png("out.png", width, height, rows)

`rows` is a sequence of `height` rows, top row first; each row is a sequence of
`width` (r, g, b, a) tuples of integers 0..255. Colours are stored exactly.
"""
import struct
import zlib

_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def _filtered(raw_rows):
    """Each row with the cheaper of filters None (0) and Up (2) in front, for smaller files."""
    out = []
    previous = bytes(len(raw_rows[0])) if raw_rows else b""
    for row in raw_rows:
        up = bytes((a - b) & 0xFF for a, b in zip(row, previous))
        if sum(min(v, 256 - v) for v in up) < sum(min(v, 256 - v) for v in row):
            out.append(b"\x02" + up)
        else:
            out.append(b"\x00" + row)
        previous = row
    return b"".join(out)


def encode_png(width, height, rows):
    """The PNG file bytes of an RGBA image."""
    if len(rows) != height:
        raise ValueError("expected %d rows, got %d" % (height, len(rows)))
    raw_rows = []
    for n, row in enumerate(rows):
        if len(row) != width:
            raise ValueError("row %d: expected %d pixels, got %d" % (n, width, len(row)))
        raw_rows.append(b"".join(bytes(px) for px in row))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (_SIGNATURE + _chunk(b"IHDR", header)
            + _chunk(b"IDAT", zlib.compress(_filtered(raw_rows), 9)) + _chunk(b"IEND", b""))


def write_png(path, width, height, rows):
    """Write an RGBA image (rows of (r, g, b, a) tuples, top row first) to `path`."""
    with open(path, "wb") as f:
        f.write(encode_png(width, height, rows))


def read_png(path):
    """(width, height, rows) of an 8-bit RGB or RGBA, non-interlaced PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != _SIGNATURE:
        raise ValueError(path + ": not a PNG file")
    pos, idat, width = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or ctype not in (2, 6) or interlace:
                raise ValueError(path + ": only 8-bit RGB/RGBA non-interlaced PNGs are read")
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    bpp = 4 if ctype == 6 else 3
    stride = width * bpp
    raw = zlib.decompress(b"".join(idat))
    rows, prev = [], bytearray(stride)
    for y in range(height):
        ftype = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 0xFF
            elif ftype == 2:
                line[i] = (line[i] + b) & 0xFF
            elif ftype == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        prev = line
        px = [tuple(line[x * bpp:(x + 1) * bpp]) for x in range(width)]
        rows.append([p + (255,) if bpp == 3 else p for p in px])
    return width, height, rows

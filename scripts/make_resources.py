#!/usr/bin/env python3
"""Draws the program's pictures, icons, animations and sounds into resources/.

Standard library only, so the assets can be made again on any machine:
    python3 scripts/make_resources.py
The generated files are committed; the build does not run this script.
"""
import math
import os
import struct
import wave
import zlib

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "resources")


# ---------------------------------------------------------------- raster

class Canvas:
    """An RGBA raster with the few drawing operations the assets need."""

    def __init__(self, w, h, fill=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.px = [list(fill) for _ in range(w * h)]

    def put(self, x, y, c, alpha=1.0):
        x, y = int(x), int(y)
        if not (0 <= x < self.w and 0 <= y < self.h):
            return
        p = self.px[y * self.w + x]
        a = (c[3] if len(c) > 3 else 255) / 255.0 * alpha
        if a >= 1.0:
            p[:] = [c[0], c[1], c[2], 255]
            return
        pa = p[3] / 255.0
        na = a + pa * (1 - a)
        if na <= 0:
            return
        for i in range(3):
            p[i] = int(round((c[i] * a + p[i] * pa * (1 - a)) / na))
        p[3] = int(round(na * 255))

    def rect(self, x0, y0, x1, y1, c):
        for y in range(max(0, int(y0)), min(self.h, int(y1))):
            for x in range(max(0, int(x0)), min(self.w, int(x1))):
                self.put(x, y, c)

    def frame(self, x0, y0, x1, y1, c, t=1):
        self.rect(x0, y0, x1, y0 + t, c)
        self.rect(x0, y1 - t, x1, y1, c)
        self.rect(x0, y0, x0 + t, y1, c)
        self.rect(x1 - t, y0, x1, y1, c)

    def ellipse(self, cx, cy, rx, ry, c):
        for y in range(max(0, int(cy - ry - 1)), min(self.h, int(cy + ry + 2))):
            for x in range(max(0, int(cx - rx - 1)), min(self.w, int(cx + rx + 2))):
                # 2x2 supersampling for soft edges
                hits = 0
                for sy in (0.25, 0.75):
                    for sx in (0.25, 0.75):
                        dx = (x + sx - cx) / rx
                        dy = (y + sy - cy) / ry
                        if dx * dx + dy * dy <= 1.0:
                            hits += 1
                if hits:
                    self.put(x, y, c, hits / 4.0)

    def ring(self, cx, cy, r, width, c):
        for y in range(max(0, int(cy - r - 2)), min(self.h, int(cy + r + 2))):
            for x in range(max(0, int(cx - r - 2)), min(self.w, int(cx + r + 2))):
                d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
                cover = max(0.0, min(1.0, width / 2 + 0.5 - abs(d - (r - width / 2))))
                if cover > 0:
                    self.put(x, y, c, cover)

    def line(self, x0, y0, x1, y1, c, width=1.0):
        n = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        r = width / 2.0
        for i in range(n + 1):
            t = i / n
            x = x0 + (x1 - x0) * t
            y = y0 + (y1 - y0) * t
            if r <= 0.6:
                self.put(x, y, c)
            else:
                for yy in range(int(y - r), int(y + r) + 1):
                    for xx in range(int(x - r), int(x + r) + 1):
                        if math.hypot(xx + 0.5 - x, yy + 0.5 - y) <= r:
                            self.put(xx, yy, c)

    def polygon(self, pts, c):
        ys = [p[1] for p in pts]
        for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            yc = y + 0.5
            xs = []
            for i in range(len(pts)):
                (ax, ay), (bx, by) = pts[i], pts[(i + 1) % len(pts)]
                if (ay <= yc < by) or (by <= yc < ay):
                    xs.append(ax + (yc - ay) * (bx - ax) / (by - ay))
            xs.sort()
            for i in range(0, len(xs) - 1, 2):
                for x in range(int(round(xs[i])), int(round(xs[i + 1]))):
                    self.put(x, y, c)

    def text(self, x, y, s, c, scale=1, font=None):
        font = font or FONT5x7
        cw = len(font["A"][0])
        for ch in s.upper():
            glyph = font.get(ch)
            if glyph is None:
                x += (cw + 1) * scale
                continue
            for gy, row in enumerate(glyph):
                for gx, bit in enumerate(row):
                    if bit == "#":
                        self.rect(x + gx * scale, y + gy * scale, x + (gx + 1) * scale, y + (gy + 1) * scale, c)
            x += (cw + 1) * scale
        return x

    def blit(self, other, ox, oy):
        for y in range(other.h):
            for x in range(other.w):
                p = other.px[y * other.w + x]
                if p[3]:
                    self.put(ox + x, oy + y, p, 1.0)


def text_width(s, scale=1, font=None):
    font = font or FONT5x7
    cw = len(font["A"][0])
    return len(s) * (cw + 1) * scale - scale


FONT5x7 = {
    "A": [" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "B": ["#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "],
    "C": [" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "],
    "D": ["#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "],
    "E": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"],
    "F": ["#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "],
    "G": [" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"],
    "H": ["#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"],
    "I": [" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "J": ["  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "],
    "K": ["#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"],
    "L": ["#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"],
    "M": ["#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"],
    "N": ["#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"],
    "O": [" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "P": ["#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "],
    "Q": [" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"],
    "R": ["#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"],
    "S": [" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "],
    "T": ["#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "],
    "U": ["#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "],
    "V": ["#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "],
    "W": ["#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "],
    "X": ["#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"],
    "Y": ["#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "],
    "Z": ["#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"],
    "0": [" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "],
    "1": ["  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "],
    "2": [" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"],
    "3": ["#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "],
    "4": ["   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "],
    "5": ["#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "],
    "6": ["  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "],
    "7": ["#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "],
    "8": [" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "],
    "9": [" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "],
    "?": [" ### ", "#   #", "    #", "   # ", "  #  ", "     ", "  #  "],
    "!": ["  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "     ", "  #  "],
}

FONT3x5 = {
    "A": [" # ", "# #", "###", "# #", "# #"], "B": ["## ", "# #", "## ", "# #", "## "],
    "C": [" ##", "#  ", "#  ", "#  ", " ##"], "D": ["## ", "# #", "# #", "# #", "## "],
    "E": ["###", "#  ", "## ", "#  ", "###"], "F": ["###", "#  ", "## ", "#  ", "#  "],
    "G": [" ##", "#  ", "# #", "# #", " ##"], "H": ["# #", "# #", "###", "# #", "# #"],
    "I": ["###", " # ", " # ", " # ", "###"], "J": ["  #", "  #", "  #", "# #", " # "],
    "K": ["# #", "# #", "## ", "# #", "# #"], "L": ["#  ", "#  ", "#  ", "#  ", "###"],
    "M": ["# #", "###", "###", "# #", "# #"], "N": ["## ", "# #", "# #", "# #", "# #"],
    "O": [" # ", "# #", "# #", "# #", " # "], "P": ["## ", "# #", "## ", "#  ", "#  "],
    "Q": [" # ", "# #", "# #", "## ", " ##"], "R": ["## ", "# #", "## ", "# #", "# #"],
    "S": [" ##", "#  ", " # ", "  #", "## "], "T": ["###", " # ", " # ", " # ", " # "],
    "U": ["# #", "# #", "# #", "# #", "###"], "V": ["# #", "# #", "# #", "# #", " # "],
    "W": ["# #", "# #", "###", "###", "# #"], "X": ["# #", "# #", " # ", "# #", "# #"],
    "Y": ["# #", "# #", " # ", " # ", " # "], "Z": ["###", "  #", " # ", "#  ", "###"],
    "0": ["###", "# #", "# #", "# #", "###"], "1": [" # ", "## ", " # ", " # ", "###"],
    "2": ["## ", "  #", " # ", "#  ", "###"], "3": ["## ", "  #", " # ", "  #", "## "],
    "4": ["# #", "# #", "###", "  #", "  #"], "5": ["###", "#  ", "## ", "  #", "## "],
    "6": [" ##", "#  ", "###", "# #", "###"], "7": ["###", "  #", " # ", " # ", " # "],
    "8": ["###", "# #", "###", "# #", "###"], "9": ["###", "# #", "###", "  #", "## "],
    "?": ["## ", "  #", " # ", "   ", " # "], "!": [" # ", " # ", " # ", "   ", " # "],
}


# ---------------------------------------------------------------- file formats

def png_bytes(cv, text=None):
    raw = bytearray()
    for y in range(cv.h):
        raw.append(0)
        for x in range(cv.w):
            raw.extend(cv.px[y * cv.w + x])

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    out = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", cv.w, cv.h, 8, 6, 0, 0, 0))
    for key, value in (text or {}).items():
        out += chunk(b"tEXt", key.encode("latin-1") + b"\0" + value.encode("latin-1"))
    out += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    return out


def quantize(frames):
    """Shared palette of at most 255 colours (+1 transparent) over all frames."""
    counts = {}
    for cv in frames:
        for p in cv.px:
            if p[3] >= 128:
                key = (p[0] & 0xF8, p[1] & 0xF8, p[2] & 0xF8)
                counts[key] = counts.get(key, 0) + 1
    colours = sorted(counts, key=lambda k: -counts[k])[:255]
    index = {c: i + 1 for i, c in enumerate(colours)}
    cache = {}

    def nearest(key):
        if key in index:
            return index[key]
        if key not in cache:
            cache[key] = min(index.items(), key=lambda kv: sum((a - b) ** 2 for a, b in zip(kv[0], key)))[1]
        return cache[key]

    palette = [(0, 0, 0)] + [(r | (r >> 5), g | (g >> 5), b | (b >> 5)) for r, g, b in colours]
    out = []
    for cv in frames:
        out.append(bytes(0 if p[3] < 128 else nearest((p[0] & 0xF8, p[1] & 0xF8, p[2] & 0xF8)) for p in cv.px))
    return palette, out


def lzw(indices, min_size=8):
    clear, end = 1 << min_size, (1 << min_size) + 1
    table = {bytes([i]): i for i in range(clear)}
    size, nxt = min_size + 1, end + 1
    bits, nbits, out = 0, 0, bytearray()

    def emit(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += size
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    emit(clear)
    w = b""
    for b in indices:
        wb = w + bytes([b])
        if wb in table:
            w = wb
            continue
        emit(table[w])
        if nxt < 4096:
            table[wb] = nxt
            nxt += 1
            if nxt > (1 << size) and size < 12:
                size += 1
        else:
            emit(clear)
            table = {bytes([i]): i for i in range(clear)}
            size, nxt = min_size + 1, end + 1
        w = bytes([b])
    if w:
        emit(table[w])
    emit(end)
    if nbits:
        out.append(bits & 0xFF)
    return bytes(out)


def gif_bytes(frames, delay_cs=10, loops=0):
    """loops: how often the animation plays again after its first round (0: for ever)."""
    w, h = frames[0].w, frames[0].h
    palette, data = quantize(frames)
    while len(palette) < 256:
        palette.append((0, 0, 0))
    out = bytearray(b"GIF89a" + struct.pack("<HHBBB", w, h, 0xF7, 0, 0))
    for c in palette:
        out.extend(c)
    if len(frames) > 1:
        out.extend(b"\x21\xFF\x0BNETSCAPE2.0\x03\x01" + struct.pack("<H", loops) + b"\x00")
    for d in data:
        out.extend(b"\x21\xF9\x04" + struct.pack("<BHBB", 0x09, delay_cs, 0, 0))
        out.extend(b"\x2C" + struct.pack("<HHHHB", 0, 0, w, h, 0) + b"\x08")
        comp = lzw(d)
        for i in range(0, len(comp), 255):
            block = comp[i:i + 255]
            out.append(len(block))
            out.extend(block)
        out.append(0)
    out.append(0x3B)
    return bytes(out)


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


# ---------------------------------------------------------------- colours

def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(3)) + (255,)


def hsv(h, s, v):
    i = int(h * 6) % 6
    f = h * 6 - int(h * 6)
    p, q, t = v * (1 - s), v * (1 - f * s), v * (1 - (1 - f) * s)
    r, g, b = [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)][i]
    return (int(r * 255), int(g * 255), int(b * 255), 255)


WHITE, BLACK = (255, 255, 255, 255), (0, 0, 0, 255)
RED, GREEN, BLUE = (204, 32, 32, 255), (30, 150, 50, 255), (40, 90, 200, 255)
YELLOW, GREY, BROWN = (240, 200, 60, 255), (120, 120, 120, 255), (120, 80, 40, 255)


# ---------------------------------------------------------------- drawings

def draw_dog(cv, x, y, s, phase=0.0, colour=BROWN, sniff=False):
    """A small side-view dog; (x, y) is the body centre, s the scale."""
    leg = math.sin(phase) * 3 * s
    for dx, sw in ((-6, 1), (-3, -1), (4, 1), (7, -1)):
        cv.line(x + dx * s, y + 2 * s, x + dx * s + sw * leg * 0.5, y + 8 * s, colour, max(1.0, 1.6 * s))
    cv.ellipse(x, y, 9 * s, 4.5 * s, colour)
    cv.line(x - 8 * s, y - 2 * s, x - 13 * s, y - 6 * s - leg * 0.3, colour, max(1.0, 1.4 * s))
    hy = y - 5 * s + (4 * s if sniff else 0) + (math.sin(phase) * s if sniff else 0)
    cv.ellipse(x + 10 * s, hy, 4 * s, 3.5 * s, colour)
    cv.ellipse(x + 14 * s, hy + 1 * s, 2.5 * s, 1.8 * s, colour)
    cv.ellipse(x + 8.5 * s, hy - 2.5 * s, 1.6 * s, 3 * s, (90, 55, 25, 255))
    cv.put(x + 16 * s, hy + 0.5 * s, BLACK)
    cv.put(x + 11 * s, hy - 1 * s, BLACK)


def folder(cv, x, y, w, h, colour=YELLOW):
    dark = mix(colour, BLACK, 0.35)
    cv.rect(x, y + h * 0.12, x + w * 0.45, y + h * 0.3, dark)
    cv.rect(x, y + h * 0.25, x + w, y + h, colour)
    cv.frame(x, y + h * 0.25, x + w, y + h, dark)


def page(cv, x, y, w, h):
    cv.rect(x, y, x + w, y + h, WHITE)
    cv.frame(x, y, x + w, y + h, GREY)
    for ly in range(int(y + h * 0.3), int(y + h * 0.9), max(2, int(h / 6))):
        cv.rect(x + w * 0.2, ly, x + w * 0.8, ly + max(1, h // 16), (150, 150, 190, 255))


# ---------------------------------------------------------------- icon strips

STRIP_KEYS = [
    "2guys", "2guysmodified", "aps", "arrowsboth", "art", "arw06lt", "arw06rt", "bigredx", "blankpage",
    "bluefilingcabinet", "bluehelp", "browse", "checkfolder", "clip2", "compare", "createfolder", "dates",
    "delrpt", "directry", "dirmap", "disk", "diskinfo", "doc_app", "dog2", "downarrow", "drive2", "drivex",
    "dudesearching", "exclamation", "export", "ext", "favorites", "fileext", "filelist", "filesize", "folder",
    "font", "fontfolder", "gear", "gear2", "greencheck", "gridview", "hex", "hex2", "information", "kxexplorer",
    "launch", "limits", "links", "midi sequence", "movecopy", "moving van", "music", "my user accounts xp",
    "notes", "offline web pages xp", "open folder", "options", "pctalking", "printer", "printers2",
    "questionmark2", "qvp", "readme", "recycle", "redx", "run", "screen_i", "searchfolder", "selectall",
    "settings", "snapshot", "takenotes", "temps", "textlookup", "timedate", "trash", "tree", "treedisp",
    "uparrow", "video", "viewfiles", "zapped", "zip", "zip3", "zipperc",
    "ICO1", "ICO2", "ICO3", "ICO4", "ICO5", "ICO6", "ICO7", "ICO8", "ICO9",
]

FOLDER_KEYS = {"checkfolder", "createfolder", "directry", "dirmap", "favorites", "folder", "fontfolder",
               "open folder", "searchfolder", "kxexplorer", "offline web pages xp", "bluefilingcabinet"}
PAGE_KEYS = {"blankpage", "delrpt", "doc_app", "filelist", "information", "notes", "readme", "takenotes",
             "textlookup", "viewfiles", "fileext", "ext", "export", "clip2", "compare", "links", "qvp",
             "selectall", "snapshot", "temps", "filesize", "zapped"}
LETTER = {"favorites": "*", "fontfolder": "F", "searchfolder": "S", "checkfolder": "C", "createfolder": "N",
          "dirmap": "M", "directry": "D", "kxexplorer": "K", "offline web pages xp": "W",
          "bluefilingcabinet": "C", "fileext": "E", "ext": "E", "export": "X", "clip2": "C", "compare": "=",
          "links": "L", "qvp": "Q", "selectall": "A", "snapshot": "S", "temps": "T", "filesize": "S",
          "zapped": "Z", "information": "I", "delrpt": "R", "doc_app": "W", "filelist": "L", "notes": "N",
          "readme": "R", "takenotes": "T", "textlookup": "T", "viewfiles": "V", "blankpage": ""}


def arrow(cv, s, direction, colour):
    m = s / 2
    t = s * 0.16
    if direction in ("up", "down"):
        sign = -1 if direction == "up" else 1
        cv.rect(m - t, s * 0.3, m + t, s * 0.85, colour) if sign < 0 else cv.rect(m - t, s * 0.15, m + t, s * 0.7, colour)
        tip = s * 0.08 if sign < 0 else s * 0.92
        base = s * 0.45 if sign < 0 else s * 0.55
        cv.polygon([(m, tip), (s * 0.15, base), (s * 0.85, base)], colour)
    else:
        sign = -1 if direction == "left" else 1
        tip = s * 0.08 if sign < 0 else s * 0.92
        base = s * 0.45 if sign < 0 else s * 0.55
        if sign < 0:
            cv.rect(s * 0.3, m - t, s * 0.85, m + t, colour)
        else:
            cv.rect(s * 0.15, m - t, s * 0.7, m + t, colour)
        cv.polygon([(tip, m), (base, s * 0.15), (base, s * 0.85)], colour)


def strip_icon(key, s):
    cv = Canvas(s, s)
    small = s <= 16
    font = FONT3x5 if small else FONT5x7
    sc = 1
    hue = (sum(ord(ch) * (i + 7) for i, ch in enumerate(key)) % 360) / 360.0
    base = hsv(hue, 0.55, 0.85)

    def letter(ch, colour, cx=None, cy=None):
        if not ch:
            return
        w = text_width(ch, sc, font)
        gh = len(font["A"]) * sc
        cx = s / 2 if cx is None else cx
        cy = s / 2 if cy is None else cy
        drawable = all(c in font for c in ch)
        if drawable:
            cv.text(int(cx - w / 2 + 0.5), int(cy - gh / 2 + 0.5), ch, colour, sc, font)
        else:
            # symbols the fonts lack: a star or an equals sign
            if ch == "*":
                for a in range(5):
                    ang = -math.pi / 2 + a * 2 * math.pi / 5
                    cv.line(cx, cy, cx + math.cos(ang) * s * 0.2, cy + math.sin(ang) * s * 0.2, colour, 1.2)
            elif ch == "=":
                cv.rect(cx - s * 0.18, cy - s * 0.12, cx + s * 0.18, cy - s * 0.04, colour)
                cv.rect(cx - s * 0.18, cy + s * 0.04, cx + s * 0.18, cy + s * 0.12, colour)

    if key in ("redx", "bigredx"):
        w = s * (0.2 if key == "bigredx" else 0.14)
        cv.line(s * 0.2, s * 0.2, s * 0.8, s * 0.8, RED, w)
        cv.line(s * 0.8, s * 0.2, s * 0.2, s * 0.8, RED, w)
    elif key == "greencheck":
        cv.line(s * 0.15, s * 0.55, s * 0.4, s * 0.8, GREEN, s * 0.16)
        cv.line(s * 0.4, s * 0.8, s * 0.85, s * 0.2, GREEN, s * 0.16)
    elif key in ("bluehelp", "questionmark2"):
        cv.ellipse(s / 2, s / 2, s * 0.45, s * 0.45, BLUE if key == "bluehelp" else (90, 60, 170, 255))
        letter("?", WHITE)
    elif key == "exclamation":
        cv.polygon([(s / 2, s * 0.05), (s * 0.97, s * 0.92), (s * 0.03, s * 0.92)], YELLOW)
        letter("!", BLACK, cy=s * 0.6)
    elif key in ("uparrow", "downarrow"):
        arrow(cv, s, "up" if key == "uparrow" else "down", BLUE)
    elif key in ("arw06lt", "arw06rt"):
        arrow(cv, s, "left" if key == "arw06lt" else "right", GREEN)
    elif key == "arrowsboth":
        cv.polygon([(s * 0.05, s / 2), (s * 0.4, s * 0.2), (s * 0.4, s * 0.8)], BLUE)
        cv.polygon([(s * 0.95, s / 2), (s * 0.6, s * 0.2), (s * 0.6, s * 0.8)], BLUE)
        cv.rect(s * 0.35, s * 0.42, s * 0.65, s * 0.58, BLUE)
    elif key in ("trash", "recycle"):
        c = GREY if key == "trash" else GREEN
        cv.rect(s * 0.2, s * 0.15, s * 0.8, s * 0.25, c)
        cv.polygon([(s * 0.25, s * 0.28), (s * 0.75, s * 0.28), (s * 0.68, s * 0.95), (s * 0.32, s * 0.95)], c)
        for fx in (0.4, 0.5, 0.6):
            cv.line(s * fx, s * 0.38, s * fx, s * 0.85, WHITE, 1)
    elif key in ("printer", "printers2"):
        cv.rect(s * 0.25, s * 0.1, s * 0.75, s * 0.45, WHITE)
        cv.frame(s * 0.25, s * 0.1, s * 0.75, s * 0.45, GREY)
        cv.rect(s * 0.08, s * 0.4, s * 0.92, s * 0.75, (90, 90, 100, 255))
        cv.rect(s * 0.25, s * 0.7, s * 0.75, s * 0.95, WHITE)
        cv.frame(s * 0.25, s * 0.7, s * 0.75, s * 0.95, GREY)
    elif key in ("disk", "drive2", "drivex", "diskinfo"):
        if key == "disk":
            cv.rect(s * 0.1, s * 0.1, s * 0.9, s * 0.9, BLUE)
            cv.rect(s * 0.3, s * 0.1, s * 0.7, s * 0.4, (220, 220, 230, 255))
            cv.rect(s * 0.22, s * 0.55, s * 0.78, s * 0.9, WHITE)
        else:
            cv.rect(s * 0.05, s * 0.35, s * 0.95, s * 0.75, (150, 150, 160, 255))
            cv.frame(s * 0.05, s * 0.35, s * 0.95, s * 0.75, (80, 80, 90, 255))
            cv.rect(s * 0.7, s * 0.5, s * 0.85, s * 0.6, GREEN if key != "drivex" else RED)
            if key == "diskinfo":
                letter("I", BLUE, cx=s * 0.35, cy=s * 0.55)
    elif key in ("zip", "zip3", "zipperc"):
        cv.rect(s * 0.15, s * 0.1, s * 0.85, s * 0.9, (200, 170, 90, 255))
        cv.frame(s * 0.15, s * 0.1, s * 0.85, s * 0.9, BROWN)
        for zy in range(int(s * 0.12), int(s * 0.88), 2):
            cv.put(s / 2 - 1 + (zy // 2) % 2, zy, BLACK)
    elif key in ("music", "midi sequence"):
        cv.ellipse(s * 0.3, s * 0.75, s * 0.16, s * 0.12, BLACK)
        cv.ellipse(s * 0.72, s * 0.65, s * 0.16, s * 0.12, BLACK)
        cv.line(s * 0.44, s * 0.75, s * 0.44, s * 0.15, BLACK, max(1, s * 0.08))
        cv.line(s * 0.86, s * 0.65, s * 0.86, s * 0.08, BLACK, max(1, s * 0.08))
        cv.line(s * 0.44, s * 0.15, s * 0.86, s * 0.08, BLACK, max(1, s * 0.12))
    elif key in ("gear", "gear2", "options", "settings"):
        c = GREY if key != "gear2" else (90, 110, 150, 255)
        for a in range(8):
            ang = a * math.pi / 4
            cv.line(s / 2, s / 2, s / 2 + math.cos(ang) * s * 0.45, s / 2 + math.sin(ang) * s * 0.45, c, s * 0.16)
        cv.ellipse(s / 2, s / 2, s * 0.32, s * 0.32, c)
        cv.ellipse(s / 2, s / 2, s * 0.12, s * 0.12, WHITE)
    elif key in ("gridview", "hex", "hex2", "tree", "treedisp"):
        cv.rect(s * 0.08, s * 0.08, s * 0.92, s * 0.92, WHITE)
        cv.frame(s * 0.08, s * 0.08, s * 0.92, s * 0.92, GREY)
        if key.startswith("tree"):
            cv.line(s * 0.25, s * 0.25, s * 0.25, s * 0.75, BLACK)
            for ty in (0.25, 0.5, 0.75):
                cv.line(s * 0.25, s * ty, s * 0.45, s * ty, BLACK)
                cv.rect(s * 0.48, s * ty - 1, s * 0.85, s * ty + 1, BLUE)
        elif key == "gridview":
            for g in (0.36, 0.64):
                cv.line(s * g, s * 0.1, s * g, s * 0.9, GREY)
                cv.line(s * 0.1, s * g, s * 0.9, s * g, GREY)
        else:
            letter("H", BLUE)
    elif key in ("video", "art", "screen_i"):
        cv.rect(s * 0.08, s * 0.15, s * 0.92, s * 0.75, (40, 40, 60, 255))
        cv.rect(s * 0.15, s * 0.22, s * 0.85, s * 0.68, hsv(hue, 0.5, 0.95))
        if key != "art":
            cv.rect(s * 0.35, s * 0.78, s * 0.65, s * 0.9, GREY)
        else:
            cv.ellipse(s * 0.35, s * 0.4, s * 0.1, s * 0.1, YELLOW)
    elif key in ("dog2", "dudesearching", "pctalking", "2guys", "2guysmodified", "my user accounts xp"):
        if key == "dog2":
            draw_dog(cv, s * 0.42, s * 0.55, s / 34.0)
        else:
            n = 2 if key.startswith("2guys") else 1
            for i in range(n):
                cx = s / 2 if n == 1 else s * (0.33 + 0.34 * i)
                c = hsv((hue + i * 0.3) % 1, 0.6, 0.8)
                cv.ellipse(cx, s * 0.3, s * 0.15, s * 0.15, (230, 190, 150, 255))
                cv.ellipse(cx, s * 0.8, s * 0.25, s * 0.22, c)
            if key == "dudesearching":
                cv.ring(s * 0.72, s * 0.65, s * 0.2, max(1.5, s * 0.06), BLACK)
    elif key in ("launch", "run", "browse", "limits", "dates", "timedate", "font", "aps", "movecopy",
                 "moving van"):
        if key in ("dates", "timedate"):
            cv.rect(s * 0.1, s * 0.12, s * 0.9, s * 0.92, WHITE)
            cv.rect(s * 0.1, s * 0.12, s * 0.9, s * 0.32, RED)
            cv.frame(s * 0.1, s * 0.12, s * 0.9, s * 0.92, GREY)
            letter("7" if small else "31", BLACK, cy=s * 0.62)
        elif key in ("moving van", "movecopy"):
            cv.rect(s * 0.05, s * 0.3, s * 0.65, s * 0.75, (230, 120, 40, 255))
            cv.rect(s * 0.65, s * 0.45, s * 0.92, s * 0.75, (200, 90, 30, 255))
            cv.ellipse(s * 0.25, s * 0.8, s * 0.1, s * 0.1, BLACK)
            cv.ellipse(s * 0.75, s * 0.8, s * 0.1, s * 0.1, BLACK)
        elif key == "browse":
            cv.ellipse(s / 2, s / 2, s * 0.42, s * 0.42, BLUE)
            cv.ring(s / 2, s / 2, s * 0.42, 1.2, WHITE)
            cv.line(s * 0.1, s / 2, s * 0.9, s / 2, WHITE)
            cv.line(s / 2, s * 0.1, s / 2, s * 0.9, WHITE)
        else:
            cv.ellipse(s / 2, s / 2, s * 0.44, s * 0.44, base)
            letter({"launch": "L", "run": "R", "limits": "F", "font": "A", "aps": "P"}[key], WHITE)
    elif key.startswith("ICO"):
        cv.rect(s * 0.08, s * 0.08, s * 0.92, s * 0.92, hsv((int(key[3]) * 0.11) % 1, 0.55, 0.8))
        cv.frame(s * 0.08, s * 0.08, s * 0.92, s * 0.92, (60, 60, 60, 255))
        letter(key[3], WHITE)
    elif key in FOLDER_KEYS:
        folder(cv, s * 0.05, s * 0.1, s * 0.9, s * 0.8, (120, 150, 210, 255) if key == "bluefilingcabinet" else YELLOW)
        letter(LETTER.get(key, ""), (110, 70, 10, 255), cy=s * 0.62)
    elif key in PAGE_KEYS:
        page(cv, s * 0.18, s * 0.06, s * 0.64, s * 0.88)
        letter(LETTER.get(key, ""), hsv(hue, 0.8, 0.6), cy=s * 0.6)
    else:
        cv.ellipse(s / 2, s / 2, s * 0.44, s * 0.44, base)
        letter(key[0], WHITE)
    return cv


def make_strip(size):
    strip = Canvas(size * len(STRIP_KEYS), size)
    for i, key in enumerate(STRIP_KEYS):
        strip.blit(strip_icon(key, size), i * size, 0)
    # the keys travel with the strip, in strip order, one per line
    return png_bytes(strip, {"Keys": "\n".join(STRIP_KEYS)})


# ---------------------------------------------------------------- icons (icon groups)

def icon_picture(name):
    s = 32
    cv = Canvas(s, s)
    if name == "FILELIST":
        page(cv, 5, 2, 22, 28)
    elif name == "CHECKEDFILES":
        page(cv, 4, 2, 20, 26)
        cv.line(12, 20, 17, 26, GREEN, 4)
        cv.line(17, 26, 29, 11, GREEN, 4)
    elif name == "BLUESPHERE":
        cv.ellipse(16, 16, 14, 14, BLUE)
        cv.ellipse(12, 11, 5, 4, (150, 180, 255, 255))
    elif name == "BROWSER":
        cv.ellipse(16, 16, 14, 14, (40, 120, 210, 255))
        cv.ring(16, 16, 14, 1.5, WHITE)
        cv.ring(16, 16, 7, 1.2, WHITE)
        cv.line(2, 16, 30, 16, WHITE, 1.2)
        cv.line(16, 2, 16, 30, WHITE, 1.2)
    elif name == "BLACKCHECK":
        cv.line(5, 17, 13, 26, BLACK, 4)
        cv.line(13, 26, 28, 6, BLACK, 4)
    elif name == "TREE":
        cv.line(8, 6, 8, 26, BLACK, 1.5)
        for y in (8, 17, 26):
            cv.line(8, y, 14, y, BLACK, 1.5)
            folder(cv, 15, y - 5, 14, 10)
    elif name == "SETTINGS":
        return strip_icon("settings", 32)
    elif name in ("ARROWLEFT", "ARROWRIGHT"):
        arrow(cv, s, "left" if name == "ARROWLEFT" else "right", GREEN)
    elif name == "ARROWSBOTH":
        return strip_icon("arrowsboth", 32)
    elif name == "FINGERPOINT":
        skin, edge = (250, 220, 180, 255), (120, 80, 50, 255)
        cv.rect(4, 12, 20, 26, skin)
        cv.rect(18, 12, 30, 16, skin)
        cv.frame(4, 12, 20, 26, edge)
        cv.frame(18, 12, 30, 16, edge)
        for y in (17, 21):
            cv.line(12, y, 20, y, edge)
    return cv


# ---------------------------------------------------------------- pictures

def parchment(tint, w=408, h=308):
    cv = Canvas(w, h)
    cx, cy = w / 2, h / 2
    for y in range(h):
        for x in range(w):
            d = math.hypot((x - cx) / cx, (y - cy) / cy)
            wave_ = 0.04 * math.sin(x / 23.0 + math.sin(y / 31.0) * 2) + 0.03 * math.sin(y / 17.0)
            t = min(1.0, max(0.0, d * 0.55 + wave_))
            cv.px[y * w + x] = list(mix(tint, mix(tint, (90, 60, 30), 0.6), t))
    return cv


def gridimage(w=256, h=192):
    cv = Canvas(w, h)
    for y in range(h):
        c = mix((200, 225, 250), (240, 248, 255), y / h)
        for x in range(w):
            cv.px[y * w + x] = list(c)
    for cx, cy, r in ((60, 50, 22), (85, 45, 28), (110, 55, 20), (180, 130, 20), (205, 122, 26), (228, 134, 18)):
        cv.ellipse(cx, cy, r * 1.4, r * 0.8, (255, 255, 255, 150))
    return cv


def logo(w=640, h=113):
    cv = Canvas(w, h)
    for y in range(h):
        for x in range(w):
            cv.px[y * w + x] = list(mix((20, 40, 110), (70, 120, 200), x / w * 0.7 + y / h * 0.3))
    x = cv.text(150, 22, "KAVRIX", (255, 215, 90, 255), 9)
    cv.text(x + 20, 22, "4", WHITE, 9)
    draw_dog(cv, 70, 62, 2.6, 0.6, (235, 200, 140, 255))
    return cv


def band(n):
    cv = Canvas(10, 20)
    top = hsv(((n - 1) / 12.0 + 0.08) % 1, 0.55, 0.95)
    bottom = hsv(((n - 1) / 12.0 + 0.08) % 1, 0.8, 0.55)
    for y in range(20):
        for x in range(10):
            cv.px[y * 10 + x] = list(mix(top, bottom, y / 19))
    return cv


def picframe(w=300, h=160):
    cv = Canvas(w, h, (250, 246, 232, 255))
    for i in range(8):
        c = mix((160, 120, 70), (230, 200, 150), i / 7)
        cv.frame(i, i, w - i, h - i, c)
    cv.frame(9, 9, w - 9, h - 9, (120, 90, 50, 255))
    return cv


def movecopy(w=102, h=104):
    cv = Canvas(w, h, (255, 255, 255, 255))
    folder(cv, 4, 8, 40, 32)
    folder(cv, 58, 62, 40, 32)
    cv.line(30, 50, 64, 50, BLUE, 4)
    cv.line(64, 50, 64, 60, BLUE, 4)
    cv.polygon([(56, 58), (72, 58), (64, 68)], BLUE)
    page(cv, 14, 44, 14, 18)
    return cv


def waste(w=120, h=120):
    cv = Canvas(w, h, (255, 255, 255, 255))
    cv.rect(26, 18, 94, 28, GREY)
    cv.rect(50, 10, 70, 18, GREY)
    cv.polygon([(30, 32), (90, 32), (82, 112), (38, 112)], (150, 150, 160, 255))
    for x in (46, 60, 74):
        cv.line(x, 42, x - (x - 60) * 0.15, 102, WHITE, 2)
    for i, (px, py) in enumerate(((14, 70), (100, 80), (20, 100))):
        page(cv, px, py, 12, 14)
    return cv


def attributeimage(w=206, h=208):
    cv = Canvas(w, h, (255, 255, 255, 255))
    page(cv, 40, 10, 126, 170)
    for i, (ch, c) in enumerate((("R", RED), ("H", BLUE), ("S", GREY), ("A", GREEN))):
        x = 12 + i * 48
        cv.rect(x, 150, x + 40, 200, c)
        cv.text(x + 12, 165, ch, WHITE, 3)
    return cv


def computerkeys_frames(w=208, h=40, n=8):
    frames = []
    labels = "KAVRIX4!"
    for f in range(n):
        cv = Canvas(w, h, (230, 230, 235, 255))
        for i in range(8):
            x = 4 + i * 25
            down = i == f
            c = (255, 215, 90, 255) if down else (250, 250, 250, 255)
            cv.rect(x, 6 + (3 if down else 0), x + 22, 34 + (3 if down else 0), c)
            cv.frame(x, 6 + (3 if down else 0), x + 22, 34 + (3 if down else 0), (110, 110, 120, 255))
            cv.text(x + 8, 14 + (3 if down else 0), labels[i], (40, 40, 60, 255), 1)
        frames.append(cv)
    return frames


def dogincircles_frames(w=105, h=105, n=12):
    frames = []
    for f in range(n):
        cv = Canvas(w, h, (255, 255, 255, 255))
        cv.ring(52.5, 52.5, 44, 2, (200, 200, 210, 255))
        ang = f * 2 * math.pi / n
        dog = Canvas(40, 30)
        draw_dog(dog, 18, 14, 1.0, f * 1.3)
        cv.blit(dog, 52.5 + math.cos(ang) * 30 - 20, 52.5 + math.sin(ang) * 30 - 15)
        frames.append(cv)
    return frames


def dogsniffing_frames(w=169, h=169, n=6):
    frames = []
    for f in range(n):
        cv = Canvas(w, h, (255, 255, 255, 255))
        cv.rect(0, 130, w, h, (150, 200, 120, 255))
        draw_dog(cv, 70, 100, 3.4, f * math.pi / 3, BROWN, sniff=True)
        frames.append(cv)
    return frames


def dogruns_frames(w=397, h=35, n=12):
    frames = []
    for f in range(n):
        cv = Canvas(w, h, (255, 255, 255, 255))
        cv.rect(0, 31, w, 33, (180, 180, 180, 255))
        draw_dog(cv, 20 + f * (w - 40) / (n - 1), 18, 1.3, f * 1.4)
        frames.append(cv)
    return frames


# ---------------------------------------------------------------- sounds

def bark_wav(path):
    rate = 11025
    samples = bytearray()
    for woof in range(2):
        n = int(rate * 0.16)
        for i in range(n):
            t = i / rate
            env = math.exp(-t * 18) * min(1.0, t * 400)
            f = 520 - 900 * t
            v = math.sin(2 * math.pi * f * t) + 0.5 * math.sin(4 * math.pi * f * t)
            v += 0.35 * math.sin(i * 12.9898) * math.sin(i * 4.1414)
            samples.append(int(128 + max(-127, min(127, 70 * env * v))))
        samples.extend([128] * int(rate * 0.07))
    with wave.open(path, "wb") as wf:
        wf.setnchannels(1)
        wf.setsampwidth(1)
        wf.setframerate(rate)
        wf.writeframes(bytes(samples))


def music_rmid():
    def vlq(n):
        out = [n & 0x7F]
        n >>= 7
        while n:
            out.insert(0, (n & 0x7F) | 0x80)
            n >>= 7
        return bytes(out)

    tune = [60, 62, 64, 65, 67, 65, 64, 62, 60, 64, 67, 72, 67, 64, 60, 55]
    ev = bytearray(b"\x00\xFF\x51\x03\x07\xA1\x20")  # 500000 us per quarter note
    ev += b"\x00\xC0\x0B"  # vibraphone
    for note in tune:
        ev += b"\x00" + bytes([0x90, note, 80]) + vlq(240) + bytes([0x80, note, 0])
    ev += b"\x00\xFF\x2F\x00"
    smf = b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480) + b"MTrk" + struct.pack(">I", len(ev)) + bytes(ev)
    data = b"data" + struct.pack("<I", len(smf)) + smf
    return b"RIFF" + struct.pack("<I", 4 + len(data)) + b"RMID" + data


# ---------------------------------------------------------------- main

def main():
    write("custom/ICONS16.png", make_strip(16))
    write("custom/ICONS24.png", make_strip(24))
    for n in range(1, 13):
        write("custom/BAND%d.gif" % n, gif_bytes([band(n)]))
    write("custom/ATTRIBUTEIMAGE.gif", gif_bytes([attributeimage()]))
    write("custom/WASTE.gif", gif_bytes([waste()]))
    write("custom/MOVECOPY.gif", gif_bytes([movecopy()]))
    write("custom/PICFRAME.gif", gif_bytes([picframe()]))
    write("custom/COMPUTERKEYS.gif", gif_bytes(computerkeys_frames(), 15))
    write("custom/DOGINCIRCLES.gif", gif_bytes(dogincircles_frames(), 8))
    # The home screen's dog sniffs for a few seconds and then stands still, so a program left
    # waiting for its user wakes for nothing.
    write("custom/DOGSNIFFING.gif", gif_bytes(dogsniffing_frames(), 15, loops=5))
    write("custom/DOGRUNS.gif", gif_bytes(dogruns_frames(), 8))
    os.makedirs(os.path.join(ROOT, "custom"), exist_ok=True)
    bark_wav(os.path.join(ROOT, "custom", "BARK.wav"))
    write("custom/MUSIC.rmi", music_rmid())

    write("bitmap/GRIDIMAGE.png", png_bytes(gridimage()))
    write("bitmap/LOGO.png", png_bytes(logo()))
    tints = {"PARCHMENT": (240, 225, 185), "PARCHMENTBLUE": (190, 210, 240), "PARCHMENTGREEN": (195, 230, 190),
             "PARCHMENTPURPLE": (120, 80, 140), "PARCHMENTBLACK": (50, 45, 40), "PARCHMENTRED": (240, 190, 180)}
    for name, tint in tints.items():
        write("bitmap/%s.png" % name, png_bytes(parchment(tint)))

    for name in ("FILELIST", "CHECKEDFILES", "BLUESPHERE", "BROWSER", "BLACKCHECK", "TREE", "SETTINGS",
                 "ARROWLEFT", "ARROWRIGHT", "ARROWSBOTH", "FINGERPOINT"):
        write("icon/%s.png" % name, png_bytes(icon_picture(name)))


if __name__ == "__main__":
    main()

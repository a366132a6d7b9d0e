"""Advance widths from a TrueType file (cmap format 4 and hmtx), to fit lettering into buttons."""
import os
import struct
from functools import lru_cache

FONT_DIR = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "..", "..", "assets", "fonts"))


@lru_cache(maxsize=None)
def _tables(file):
    """The font's bytes, its table directory {tag: (offset, length)} and its units per em."""
    data = open(os.path.join(FONT_DIR, file), "rb").read()
    n = struct.unpack(">H", data[4:6])[0]
    tables = {}
    for i in range(n):
        tag, _, off, ln = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
        tables[tag] = (off, ln)
    upem = struct.unpack(">H", data[tables[b"head"][0] + 18:tables[b"head"][0] + 20])[0]
    return data, tables, upem


@lru_cache(maxsize=None)
def _load(file):
    data, tables, upem = _tables(file)
    hhea = tables[b"hhea"][0]
    n_hm = struct.unpack(">H", data[hhea + 34:hhea + 36])[0]
    hmtx = tables[b"hmtx"][0]
    adv = [struct.unpack(">H", data[hmtx + 4 * i:hmtx + 4 * i + 2])[0] for i in range(n_hm)]
    cmap = {}
    co = tables[b"cmap"][0]
    for i in range(struct.unpack(">H", data[co + 2:co + 4])[0]):
        pid, eid, so = struct.unpack(">HHI", data[co + 4 + 8 * i:co + 12 + 8 * i])
        s = co + so
        if struct.unpack(">H", data[s:s + 2])[0] != 4 or pid not in (0, 3):
            continue
        seg = struct.unpack(">H", data[s + 6:s + 8])[0] // 2
        ends = struct.unpack(">%dH" % seg, data[s + 14:s + 14 + 2 * seg])
        starts = struct.unpack(">%dH" % seg, data[s + 16 + 2 * seg:s + 16 + 4 * seg])
        deltas = struct.unpack(">%dh" % seg, data[s + 16 + 4 * seg:s + 16 + 6 * seg])
        ro_at = s + 16 + 6 * seg
        ros = struct.unpack(">%dH" % seg, data[ro_at:ro_at + 2 * seg])
        for k in range(seg):
            for c in range(starts[k], min(ends[k], 0x2FF) + 1):
                if ros[k] == 0:
                    g = (c + deltas[k]) & 0xFFFF
                else:
                    at = ro_at + 2 * k + ros[k] + 2 * (c - starts[k])
                    g = struct.unpack(">H", data[at:at + 2])[0]
                    if g:
                        g = (g + deltas[k]) & 0xFFFF
                cmap.setdefault(c, g)
        break
    return upem, adv, cmap


def width(file, text, size):
    upem, adv, cmap = _load(file)
    total = 0
    for ch in text:
        g = cmap.get(ord(ch), 0)
        total += adv[min(g, len(adv) - 1)]
    return total * size / upem


@lru_cache(maxsize=None)
def cap_height(file):
    """Cap height as a fraction of the em (from the OS/2 table; 0.7 when the font lacks it)."""
    data, tables, upem = _tables(file)
    if b"OS/2" in tables:
        off, ln = tables[b"OS/2"]
        if struct.unpack(">H", data[off:off + 2])[0] >= 2 and ln >= 90:
            return struct.unpack(">h", data[off + 88:off + 90])[0] / upem
    return 0.7

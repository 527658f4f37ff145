#!/usr/bin/env python3
"""Write spoilt copies of the program's own plist files.

The copies feed compare.py, which sets what the reader of this release and
of earlier ones makes of each copy against the intact base it came from.

    spoil.py --bases DIR --out OUTDIR [--seed N] [--pairs N] [--triples N]
             [--outside-pairs N]

DIR holds the files the program writes: prefs-all.plist (preferences),
A.plist (settings) and bankA.plist (a memory bank). From them we derive
bases -- each laid out with tabs, with no indentation and with four blanks a
level, plus small files cut from the preferences -- and write under OUTDIR:

    bases/<base>-<layout>.plist        each derived base, exactly as laid out
    <base>-<layout>-<kind>-<nnnnn>.plist   spoilt copies, one, two or three edits
    map.tsv    prefix <TAB> base file (relative to OUTDIR) <TAB> tabs
               ("tabs" tells compare.py to take the base as it stands)
    ids.tsv    file <TAB> prefix <TAB> edits, ';'-separated
               kind[:variant]@N, N the base's 1-based line the edit hit (for
               an insertion the line it went before, $ for the end of file)

Edits delete, repeat, move, re-indent or add lines and damage tags; none
alters the text of a key or a value, so whatever a reader recovers can be
matched against the base. Output depends on --seed and the options only.
"""

import argparse
import hashlib
import os
import random
import re
import sys
from collections import Counter, defaultdict

LAYOUTS = ("tabs", "none", "blank4")
UNIT = {"tabs": "\t", "none": "", "blank4": "    "}
# With no indentation there is no level to add; a tab is what a hand edit adds.
EDIT_UNIT = {"tabs": "\t", "none": "\t", "blank4": "    "}

BIG_BASES = (("prefs", "prefs-all.plist"), ("settings", "A.plist"),
             ("bank", "bankA.plist"))

# Small files cut from the preferences: leaf entries by key, and one table as
# ("T", key, rows kept; None keeps all). The table stands first, in the
# middle and last, since the top dict's ends are where the layout rules bite.
SMALL_BASES = (
    ("small2a", ["PortName", ("T", "ListMem.-2147483648", 2)]),
    ("small2b", [("T", "ListVFO.-2147483648", 2), "CheckXon"]),
    ("small3a", ["Baud", ("T", "ListMem.-2147483648", 2), "CheckDataTerminalReady"]),
    ("small3b", ["CheckCTS", "PortName", ("T", "ListVFO.-2147483648", 3)]),
    ("small4a", ["PortName", "Baud", ("T", "ListMem.-2147483648", 1), "CheckXon"]),
    ("small4b", [("T", "ListVFO.-2147483648", 2), "RYKeying", "CheckDTR", "AudioSlider.0"]),
    ("small5a", ["PortName", "Baud", "Ticks", "CheckXon", ("T", "ListMem.-2147483648", 2)]),
    ("small5b", ["CheckDataTerminalReady", "PortName", ("T", "ListVFO.-2147483648", None),
                 "AudioSlider.0", "MenuSlider.1"]),
)

# Not the program's own shape: an array of dicts as other writers leave it.
ROWS_LEAVES = (["PortName", "Baud"], ["CheckXon", "CheckDataTerminalReady"])
ROWS_DATA = (("Home", 14074000), ("Club", 7074000), ("Beacon", 28200000))

STRAY_TEXTS = ("<dict>", "<array>", "</dict>", "</array>", "</key>", "</string>",
               "</plist>", "<foo>", "</foo>", "<key>Stray</key>",
               "<string>x</string>", "<true/>", "<integer>1</integer>")
OUTSIDE_TEXTS = ("<key>Stray</key>", "<string>x</string>", "<true/>",
                 "<integer>1</integer>", "<dict>", "<array>", "</dict>",
                 "</array>", "</key>", "</string>", "</plist>")
TABLE_END_TEXTS = ("</dict>", "</array>", "</key>", "</string>")
OPEN_MARKUP = ("<!--", "<?x", "<![CDATA[", "<!DOCTYPE x")

TAG_RE = re.compile(r"<[^<>]*>")
HOT_SPAN = 3          # lines either side of a table's or the top dict's edges
HOT_SHARE = 0.5       # share of picks taken near those edges


class Line:
    __slots__ = ("text", "indent", "orig", "mark", "tab", "intab", "hot",
                 "touched")

    def __init__(self, text, indent, orig=None):
        self.text = text
        self.indent = indent
        self.orig = orig      # 1-based line number in the base, None if added
        self.mark = None      # decl, doctype, plist, plistend, top, topend
        self.tab = None       # (table number, "key" | "start" | "end")
        self.intab = None     # table number for lines inside a table
        self.hot = False
        self.touched = orig is None

    def copy(self):
        c = Line(self.text, self.indent, self.orig)
        c.mark, c.tab, c.intab, c.hot = self.mark, self.tab, self.intab, self.hot
        c.touched = self.touched
        return c


# ---------------------------------------------------------------- bases

def read_base(path):
    """The file as (level, text) pairs; it must be the writer's own layout."""
    with open(path, encoding="utf-8") as f:
        raw = f.read()
    if not raw.endswith("\n"):
        sys.exit(f"{path}: no newline at the end; not a file the program wrote")
    out = []
    for n, line in enumerate(raw[:-1].split("\n"), 1):
        text = line.lstrip("\t")
        if not text.startswith("<") or text != text.strip():
            sys.exit(f"{path}:{n}: not one tab-indented tag a line")
        out.append((len(line) - len(text), text))
    return out


def split_entries(lines):
    """Header lines, top-level entries (each a list of pairs), footer lines."""
    top = next(i for i, (d, t) in enumerate(lines) if d == 0 and t == "<dict>")
    end = max(i for i, (d, t) in enumerate(lines) if d == 0 and t == "</dict>")
    entries = []
    for d, t in lines[top + 1:end]:
        if d == 1 and t.startswith("<key>"):
            entries.append([])
        entries[-1].append((d, t))
    return lines[:top + 1], entries, lines[end:]


def entry_key(entry):
    return entry[0][1][len("<key>"):-len("</key>")]


def cut_table(entry, rows):
    """The table with its first rows only; rows are arrays three levels down."""
    if rows is None:
        return list(entry)
    out, seen = [], 0
    for d, t in entry:
        if d == 3 and t in ("<array>", "<dict>"):
            seen += 1
        if seen > rows and d >= 3:
            continue
        out.append((d, t))
    return out


def rows_entry():
    e = [(1, "<key>Rows</key>"), (1, "<array>")]
    for name, freq in ROWS_DATA:
        e += [(2, "<dict>"), (3, "<key>Name</key>"), (3, f"<string>{name}</string>"),
              (3, "<key>Freq</key>"), (3, f"<integer>{freq}</integer>"), (2, "</dict>")]
    return e + [(1, "</array>")]


def derived_bases(bases_dir):
    """(name, layouts, pairs) for every base; pairs are (level, text)."""
    out = []
    for name, fname in BIG_BASES:
        out.append((name, LAYOUTS, read_base(os.path.join(bases_dir, fname))))
    head, entries, foot = split_entries(read_base(os.path.join(bases_dir, "prefs-all.plist")))
    by_key = {entry_key(e): e for e in entries}

    def build(parts):
        body = []
        for p in parts:
            if isinstance(p, tuple):
                body += cut_table(by_key[p[1]], p[2])
            elif isinstance(p, str):
                body += by_key[p]
            else:
                body += p
        return head + body + foot

    for name, parts in SMALL_BASES:
        out.append((name, LAYOUTS, build(parts)))
    rows = rows_entry()
    before, after = ROWS_LEAVES
    out.append(("rowsnest", LAYOUTS, build(before + [rows] + after)))
    # The array's inner lines at the top level's indentation.
    flat = [rows[0], rows[1]] + [(1, t) for _, t in rows[2:-1]] + [rows[-1]]
    out.append(("rowsflat", ("tabs",), build(before + [flat] + after)))
    return out


def lay_out(pairs, layout):
    """Lines indented for the layout, with the marks the edits aim at."""
    unit = UNIT[layout]
    L = [Line(t, unit * d, n) for n, (d, t) in enumerate(pairs, 1)]
    stack, ntab, anchors = [], 0, []
    for i, l in enumerate(L):
        t = l.text
        if t.startswith("<?xml"):
            l.mark = "decl"
        elif t.startswith("<!DOCTYPE"):
            l.mark = "doctype"
        elif t.startswith("<plist"):
            l.mark = "plist"
        elif t == "</plist>":
            l.mark = "plistend"
        elif t in ("<dict>", "<array>"):
            tab = None
            if not stack:
                l.mark = "top"
            elif len(stack) == 1 and L[i - 1].text.startswith("<key>"):
                tab = ntab
                ntab += 1
                L[i - 1].tab, l.tab = (tab, "key"), (tab, "start")
            stack.append((i, tab))
        elif t in ("</dict>", "</array>"):
            start, tab = stack.pop()
            if not stack:
                l.mark = "topend"
            if tab is not None:
                l.tab = (tab, "end")
                for j in range(start + 1, i):
                    L[j].intab = tab
    if stack:
        sys.exit("base does not nest")
    # The layout rules bite at the top dict's and the tables' edges, and where
    # a table's own keys and its rows' array begin and end.
    for i, l in enumerate(L):
        if l.mark or l.tab:
            anchors.append(i)
        elif l.intab is not None and l.text.startswith("<key>") and (
                i + 1 < len(L) and L[i + 1].text in ("<array>", "<dict>")):
            anchors += [i, i + 1]
        elif l.intab is not None and l.text in ("</array>", "</dict>") and (
                i + 1 < len(L) and L[i + 1].tab and L[i + 1].tab[1] == "end"):
            anchors.append(i)
    for a in anchors:
        for j in range(max(0, a - HOT_SPAN), min(len(L), a + HOT_SPAN + 1)):
            L[j].hot = True
    return L


def render(L):
    return "".join(l.indent + l.text + "\n" for l in L)


# ---------------------------------------------------------------- edits
#
# Each kind gives the places it may hit in the current lines (indices; for an
# insertion, the index it goes before), the variants at a place, and applies
# one, returning what it did. Places already hit by an earlier edit of the
# same file are out, so a pair or triple hits distinct places.

def where(L, i):
    return "$" if i >= len(L) or L[i].orig is None else str(L[i].orig)


def free(L, i):
    return 0 <= i < len(L) and not L[i].touched


def gap_free(L, p):
    return (p == 0 or free(L, p - 1)) and (p == len(L) or free(L, p))


def find(L, pred):
    return next((i for i, l in enumerate(L) if pred(l)), None)


def top_span(L):
    """Insertion points inside the top dict (or the best guess once it moved)."""
    a = find(L, lambda l: l.mark == "top")
    if a is None:
        a = find(L, lambda l: l.mark == "plist")
    b = find(L, lambda l: l.mark == "topend")
    a = 0 if a is None else a + 1
    b = len(L) if b is None else b
    return range(a, b + 1)


def levels(ctx):
    return (0, 1, 2) if ctx["layout"] != "none" else (0,)


def added(text, indent):
    return Line(text, indent)


def stray_text(ctx, text):
    # Distinct key names, so a pair of stray keys are two keys, not a repeat.
    if text == "<key>Stray</key>":
        ctx["stray"] += 1
        return f"<key>Stray{ctx['stray']}</key>"
    return text


def all_lines(L, ctx):
    return [i for i in range(len(L)) if free(L, i)]


def one(L, ctx, i):
    return [None]


def do_del(L, ctx, i, v):
    d = where(L, i)
    del L[i]
    return f"del@{d}"


def do_dup(L, ctx, i, v):
    L[i].touched = True
    c = L[i].copy()
    c.orig, c.touched = None, True
    L.insert(i + 1, c)
    return f"dup@{where(L, i)}"


def swap_places(L, ctx):
    return [i for i in range(len(L) - 1) if free(L, i) and free(L, i + 1)]


def do_swap(L, ctx, i, v):
    d = where(L, i)
    L[i], L[i + 1] = L[i + 1], L[i]
    L[i].touched = L[i + 1].touched = True
    return f"swap@{d}"


def move_variants(L, ctx, i):
    return [d for d in (-6, -5, -4, -3, -2, 2, 3, 4, 5, 6) if 0 <= i + d < len(L)]


def do_move(L, ctx, i, v):
    d = where(L, i)
    l = L.pop(i)
    l.touched = True
    L.insert(i + v, l)
    return f"move:{v:+d}@{d}"


def indent_variants(L, ctx, i):
    if ctx["layout"] == "none":
        return ["tab", "blank4"]
    return ["more"] + (["less", "col0"] if L[i].indent else [])


def do_indent(L, ctx, i, v):
    l = L[i]
    unit = EDIT_UNIT[ctx["layout"]]
    if v == "more":
        l.indent += unit
    elif v == "less":
        l.indent = l.indent[:-len(unit)] if l.indent.endswith(unit) else l.indent[:-1]
    elif v == "col0":
        l.indent = ""
    elif v == "tab":
        l.indent += "\t"
    else:
        l.indent += "    "
    l.touched = True
    return f"indent:{v}@{where(L, i)}"


def bit_variants(L, ctx, i):
    out = []
    for m in TAG_RE.finditer(L[i].text):
        for c in range(m.start(), m.end()):
            for bit in range(7):
                # A line break or NUL would be a different damage.
                if chr(ord(L[i].text[c]) ^ (1 << bit)) not in "\n\r\0":
                    out.append((c, bit))
    return out


def do_bitflip(L, ctx, i, v):
    c, bit = v
    t = L[i].text
    L[i].text = t[:c] + chr(ord(t[c]) ^ (1 << bit)) + t[c + 1:]
    L[i].touched = True
    return f"bitflip:{c}.{bit}@{where(L, i)}"


def key_places(L, ctx):
    return [i for i in all_lines(L, ctx) if L[i].text.startswith("<key>")]


def keycase_variants(L, ctx, i):
    t = L[i].text
    end = t.rfind("</key>")
    return [c for c in (1, 2, 3, end + 2, end + 3, end + 4) if end > 0]


def do_keycase(L, ctx, i, c):
    t = L[i].text
    L[i].text = t[:c] + t[c].swapcase() + t[c + 1:]
    L[i].touched = True
    tag = next(m.group() for m in TAG_RE.finditer(L[i].text) if m.start() < c < m.end())
    return f"keycase:{tag}@{where(L, i)}"


def value_places(L, ctx):
    return [i for i in all_lines(L, ctx)
            if not L[i].mark and not L[i].tab and not L[i].text.startswith("<key>")
            and L[i].text not in ("<dict>", "<array>", "</dict>", "</array>")]


def valtag_variants(L, ctx, i):
    out = []
    for m in TAG_RE.finditer(L[i].text):
        for how in ("append", "last"):
            out.append((m.start(), m.end(), how))
    return out


def do_valtag(L, ctx, i, v):
    s, e, how = v
    t = L[i].text
    tag = t[s:e]
    name = re.match(r"</?([^/>\s]*)", tag).group(1)
    lead = tag[:tag.index(name)]
    rest = tag[len(lead) + len(name):]
    name = name + "x" if how == "append" else name[:-1] + "x"
    new = lead + name + rest
    L[i].text = t[:s] + new + t[e:]
    L[i].touched = True
    return f"valtag:{new}@{where(L, i)}"


def top_gaps(L, ctx):
    return [p for p in top_span(L) if gap_free(L, p)]


def stray_variants(L, ctx, p):
    return [(t, n) for t in STRAY_TEXTS for n in levels(ctx)]


def do_insert(kind):
    def do(L, ctx, p, v):
        text, n = v
        d = where(L, p)
        text = stray_text(ctx, text)
        L.insert(p, added(text, UNIT[ctx["layout"]] * n))
        return f"{kind}:{text}:L{n}@{d}"
    return do


def table_gaps(L, ctx):
    out = []
    for n in sorted({l.intab for l in L if l.intab is not None}):
        idx = [i for i, l in enumerate(L) if l.intab == n]
        out += [p for p in range(idx[0], idx[-1] + 2) if gap_free(L, p)]
    return out


def tabstray_variants(L, ctx, p):
    if ctx["layout"] == "none":
        return [(t, "col0") for t in TABLE_END_TEXTS]
    # Beside the line it stands before, a level out, or at column 0.
    return [(t, w) for t in TABLE_END_TEXTS for w in ("col0", "next", "out")]


def do_tabstray(L, ctx, p, v):
    text, w = v
    d = where(L, p)
    near = L[p].indent if p < len(L) else ""
    unit = UNIT[ctx["layout"]]
    indent = {"col0": "", "next": near,
              "out": near[:-len(unit)] if unit and near.endswith(unit) else near}[w]
    L.insert(p, added(text, indent))
    return f"tabstray:{text}:{w}@{d}"


ZONES = ("head", "preplist", "pretop", "posttop", "tail")


def zone_gap(L, zone):
    marks = {"head": ("decl", 0), "preplist": ("plist", 0), "pretop": ("top", 0),
             "posttop": ("topend", 1), "tail": ("plistend", 1)}
    mark, after = marks[zone]
    i = find(L, lambda l: l.mark == mark)
    if i is None or L[i].touched:
        return None
    return i + after


def outside_places(L, ctx):
    out = []
    for z in ZONES:
        p = zone_gap(L, z)
        if p is not None and gap_free(L, p):
            out.append(p)
    return out


def outside_variants(L, ctx, p):
    lv = (0, 1) if ctx["layout"] != "none" else (0,)
    return [(t, n) for t in OUTSIDE_TEXTS for n in lv]


def do_outside(L, ctx, p, v):
    zone = next(z for z in ZONES if zone_gap(L, z) == p)
    text, n = v
    d = where(L, p)
    text = stray_text(ctx, text)
    L.insert(p, added(text, UNIT[ctx["layout"]] * n))
    return f"outside:{zone}:{text}:L{n}@{d}"


def any_gaps(L, ctx):
    return [p for p in range(len(L) + 1) if gap_free(L, p)]


def open_variants(L, ctx, p):
    return [(t, n) for t in OPEN_MARKUP for n in levels(ctx)]


def table_part(part):
    def places(L, ctx):
        return [i for i in all_lines(L, ctx) if L[i].tab and L[i].tab[1] == part]

    def do(L, ctx, i, v):
        d = where(L, i)
        del L[i]
        return f"tab{part}del@{d}"
    return places, one, do


def mark_place(mark):
    def places(L, ctx):
        i = find(L, lambda l: l.mark == mark)
        return [i] if i is not None and free(L, i) else []
    return places


def do_topdel(L, ctx, i, v):
    d = where(L, i)
    del L[i]
    return f"topdel@{d}"


def shift_variants(sign):
    def variants(L, ctx, i):
        return [k for k in range(1, 9) if 0 <= i + sign * k < len(L)]
    return variants


def do_shift(kind, sign):
    def do(L, ctx, i, k):
        d = where(L, i)
        l = L.pop(i)
        l.touched = True
        L.insert(i + sign * k, l)
        return f"{kind}:{sign * k:+d}@{d}"
    return do


def topafter_places(L, ctx):
    i = find(L, lambda l: l.mark == "top")
    j = find(L, lambda l: l.mark == "topend")
    return [i] if i is not None and j is not None and i < j and free(L, i) else []


def do_topafter(L, ctx, i, v):
    d = where(L, i)
    l = L.pop(i)
    l.touched = True
    j = find(L, lambda x: x.mark == "topend")
    L.insert(j + 1, l)
    return f"topafter@{d}"


# The kinds aimed at one place come first: a generic edit that makes the same
# file (a deleted table start line, say) is then dropped as a repeat, and the
# file is named for what it does to the structure.
KINDS = {
    # kind: (places, variants, apply, inserts)
    "tabstartdel": (*table_part("start"), False),
    "tabenddel": (*table_part("end"), False),
    "tabkeydel": (*table_part("key"), False),
    "topdel": (mark_place("top"), one, do_topdel, False),
    "topmove": (mark_place("top"), shift_variants(1), do_shift("topmove", 1), False),
    "topafter": (topafter_places, one, do_topafter, False),
    "topendup": (mark_place("topend"), shift_variants(-1), do_shift("topendup", -1), False),
    "keycase": (key_places, keycase_variants, do_keycase, False),
    "valtag": (value_places, valtag_variants, do_valtag, False),
    "outside": (outside_places, outside_variants, do_outside, True),
    "tabstray": (table_gaps, tabstray_variants, do_tabstray, True),
    "stray": (top_gaps, stray_variants, do_insert("stray"), True),
    "open": (any_gaps, open_variants, do_insert("open"), True),
    "del": (all_lines, one, do_del, False),
    "dup": (all_lines, one, do_dup, False),
    "swap": (swap_places, one, do_swap, False),
    "move": (all_lines, move_variants, do_move, False),
    "indent": (all_lines, indent_variants, do_indent, False),
    "bitflip": (all_lines, bit_variants, do_bitflip, False),
}


def is_hot(L, p, inserts):
    if inserts:
        return (p < len(L) and L[p].hot) or (p > 0 and L[p - 1].hot)
    return L[p].hot


def biased_sample(rng, items, hot, k):
    """k of items, about half of them from the hot ones where there are enough."""
    if len(items) <= k:
        out = list(items)
        rng.shuffle(out)
        return out
    hots = [x for x, h in zip(items, hot) if h]
    colds = [x for x, h in zip(items, hot) if not h]
    nh = min(len(hots), -(-k // 2))
    nc = min(len(colds), k - nh)
    nh = min(len(hots), k - nc)
    picked = set(rng.sample(range(len(hots)), nh)) if nh else set()
    out = [hots[i] for i in sorted(picked)]
    picked = set(rng.sample(range(len(colds)), nc)) if nc else set()
    out += [colds[i] for i in sorted(picked)]
    rng.shuffle(out)        # callers may stop early; keep the mix
    return out


def pick_edit(rng, L, ctx, kind):
    places, variants, _, inserts = KINDS[kind]
    ps = places(L, ctx)
    if not ps:
        return None
    hot = [p for p in ps if is_hot(L, p, inserts)]
    p = rng.choice(hot if hot and rng.random() < HOT_SHARE else ps)
    vs = variants(L, ctx, p)
    return (p, rng.choice(vs)) if vs else None


# ---------------------------------------------------------------- driver

class Writer:
    def __init__(self, out):
        self.out = out
        self.count = Counter()      # (prefix, kind)
        self.serial = Counter()     # prefix
        self.seen = defaultdict(set)
        self.bytes = 0
        self.ids = open(os.path.join(out, "ids.tsv"), "w", encoding="utf-8")

    def write(self, prefix, kind, text, edits):
        h = hashlib.sha1(text.encode()).digest()
        if h in self.seen[prefix]:
            return False
        self.seen[prefix].add(h)
        self.serial[prefix] += 1
        name = f"{prefix}{kind}-{self.serial[prefix]:05d}.plist"
        with open(os.path.join(self.out, name), "w", encoding="utf-8", newline="") as f:
            f.write(text)
        self.bytes += len(text.encode())
        self.count[(prefix, kind)] += 1
        self.ids.write(f"{name}\t{prefix}\t{';'.join(edits)}\n")
        return True


def singles(rng, L0, ctx, base_text, cap, w, prefix):
    for kind, (places, variants, apply, inserts) in KINDS.items():
        items, hot = [], []
        for p in places(L0, ctx):
            h = is_hot(L0, p, inserts)
            for v in variants(L0, ctx, p):
                items.append((p, v))
                hot.append(h)
        # Drawn twice over, so that repeats of earlier files leave the cap full.
        made = 0
        for p, v in biased_sample(rng, items, hot, 2 * cap):
            L = [l.copy() for l in L0]
            ctx["stray"] = 0
            desc = apply(L, ctx, p, v)
            text = render(L)
            if text != base_text and w.write(prefix, kind, text, [desc]):
                made += 1
                if made == cap:
                    break


def combos(rng, L0, ctx, base_text, size, count, w, prefix, first=None):
    """`count` files of `size` edits; where `first` names a kind, the first
    edit is of that kind (named "<first>pair")."""
    kind_name = {2: "pair", 3: "triple"}[size]
    if first:
        kind_name = first + kind_name
    names = list(KINDS)
    made = tries = 0
    while made < count and tries < count * 20:
        tries += 1
        L = [l.copy() for l in L0]
        ctx["stray"] = 0
        edits, text = [], base_text
        for _ in range(size * 4):
            if len(edits) == size:
                break
            kind = first if first and not edits else rng.choice(names)
            e = pick_edit(rng, L, ctx, kind)
            if e is None:
                continue
            before = text
            saved = [l.copy() for l in L]
            desc = KINDS[kind][2](L, ctx, e[0], e[1])
            text = render(L)
            if text == before:      # a no-op, say a swap of like lines
                L = saved
                continue
            edits.append(desc)
        if len(edits) == size and w.write(prefix, kind_name, text, edits):
            made += 1


def spread(total, n):
    return [total // n + (1 if i < total % n else 0) for i in range(n)]


def prepare_out(out):
    os.makedirs(out, exist_ok=True)
    names = os.listdir(out)
    if names and "map.tsv" not in names:
        sys.exit(f"{out} holds files of something else; give an empty or earlier output folder")
    # An earlier run's files only: ours end in .plist or .tsv.
    for n in names:
        if n.endswith(".plist") or n in ("map.tsv", "ids.tsv"):
            os.remove(os.path.join(out, n))
    bases = os.path.join(out, "bases")
    if os.path.isdir(bases):
        for n in os.listdir(bases):
            if n.endswith(".plist"):
                os.remove(os.path.join(bases, n))
    os.makedirs(bases, exist_ok=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--bases", required=True, help="folder with prefs-all.plist, A.plist, bankA.plist")
    ap.add_argument("--out", required=True, help="output folder (not inside the project)")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--pairs", type=int, default=3000, help="files with two edits, in total")
    ap.add_argument("--triples", type=int, default=2000, help="files with three edits, in total")
    ap.add_argument("--outside-pairs", type=int, default=0,
                    help="files with two edits, the first a stray line outside the top dict, in total")
    ap.add_argument("--cap-big", type=int, default=16,
                    help="single edits per kind for each laid-out big base")
    ap.add_argument("--cap-small", type=int, default=40,
                    help="single edits per kind for each laid-out small base")
    args = ap.parse_args()

    out = os.path.abspath(args.out)
    here = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    if os.path.commonpath([out, here]) == here:
        sys.exit("write the set outside the project")
    prepare_out(out)

    bases = []
    for name, layouts, pairs in derived_bases(args.bases):
        for layout in layouts:
            bases.append((name, layout, pairs))
    pairs_n = spread(args.pairs, len(bases))
    triples_n = spread(args.triples, len(bases))
    outside_n = spread(args.outside_pairs, len(bases))

    w = Writer(out)
    big = {n for n, _ in BIG_BASES}
    with open(os.path.join(out, "map.tsv"), "w", encoding="utf-8") as m:
        for k, (name, layout, pairs) in enumerate(bases):
            prefix = f"{name}-{layout}-"
            L0 = lay_out(pairs, layout)
            base_text = render(L0)
            rel = f"bases/{name}-{layout}.plist"
            with open(os.path.join(out, rel), "w", encoding="utf-8", newline="") as f:
                f.write(base_text)
            m.write(f"{prefix}\t{rel}\ttabs\n")
            ctx = {"layout": layout, "stray": 0}
            rng = random.Random(f"{args.seed}/{name}/{layout}")
            singles(rng, L0, ctx, base_text,
                    args.cap_big if name in big else args.cap_small, w, prefix)
            combos(rng, L0, ctx, base_text, 2, pairs_n[k], w, prefix)
            combos(rng, L0, ctx, base_text, 3, triples_n[k], w, prefix)
            if outside_n[k]:
                combos(random.Random(f"{args.seed}/{name}/{layout}/outside"), L0, ctx, base_text, 2,
                       outside_n[k], w, prefix, first="outside")
    w.ids.close()

    kinds = list(KINDS) + ["pair", "triple"] + (["outsidepair"] if args.outside_pairs else [])
    prefixes = [f"{n}-{l}-" for n, l, _ in bases]
    print(f"{'prefix':18} {'total':>6}  " + " ".join(f"{k}" for k in kinds))
    for p in prefixes:
        row = [w.count[(p, k)] for k in kinds]
        print(f"{p:18} {sum(row):6}  " + " ".join(f"{c:>{len(k)}}" for c, k in zip(row, kinds)))
    tot = [sum(w.count[(p, k)] for p in prefixes) for k in kinds]
    print(f"{'all':18} {sum(tot):6}  " + " ".join(f"{c:>{len(k)}}" for c, k in zip(tot, kinds)))
    nbig = sum(c for (p, _), c in w.count.items() if p.split("-")[0] in big)
    print(f"{sum(tot)} files ({nbig} from big bases), {w.bytes / 1e6:.1f} MB, in {out}")
    print(f"map: {os.path.join(out, 'map.tsv')}")


if __name__ == "__main__":
    main()

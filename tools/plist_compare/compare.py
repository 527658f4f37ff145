#!/usr/bin/env python3
"""Compares how the working tree reads damaged property lists with how
earlier revisions read them.

Every revision (and the working tree, "work") gets its own build of
plist_entries (entries.cpp). Each reading of a damaged file is measured
against the same program's reading of the file it was made from, so a
revision that represents a value otherwise is not blamed for it. Prints
what work loses that a revision kept, what it reads with another value,
where it reads more stray keys than the best revision, and crashes.

    compare.py --revs REV,REV,... [--map corpus.tsv] [--bases-dir DIR] FOLDER...
"""

import argparse
import concurrent.futures
import difflib
import hashlib
import json
import os
import plistlib
import select
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

HERE = Path(__file__).resolve().parent
ENTRIES_REL = "tools/plist_compare/entries.cpp"
# Appended to a tree's top CMakeLists.txt: older trees do not know the tool,
# and this way every tree builds it alike.
APPEND = (
    "\n# Added by tools/plist_compare/compare.py\n"
    "add_executable(plist_entries ${CMAKE_SOURCE_DIR}/" + ENTRIES_REL + ")\n"
    "target_link_libraries(plist_entries PRIVATE qe_core)\n"
)
LAYOUTS = ("tabs", "none", "blank4")
# Part of the key of a kept diff result; raise it when touched_mask changes.
TOUCHED_VERSION = "1"


def log(*args):
    print(*args, file=sys.stderr, flush=True)


def die(message):
    log("compare.py: " + message)
    sys.exit(2)


def git(repo, *args, **kw):
    return subprocess.run(["git", "-C", str(repo), *args], check=True, stdout=subprocess.PIPE, **kw).stdout


def escape_key(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")


# --- Building ---------------------------------------------------------------

def write_if_changed(path, data):
    """Writes only what differs, so ninja sees the old time on the rest."""
    if path.is_file() and not path.is_symlink() and path.read_bytes() == data:
        return False
    if path.is_dir() and not path.is_symlink():
        shutil.rmtree(path)
    elif path.is_symlink():
        path.unlink()
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)
    return True


def build_tree(tree, jobs, logfile):
    build = tree / "build"
    cmds = []
    if not (build / "build.ninja").exists():
        cmds.append(["cmake", "-S", str(tree), "-B", str(build), "-G", "Ninja",
                     "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DQE_BUILD_TESTS=OFF",
                     "-DQE_BUILD_BENCH=OFF", "-DQE_BUILD_TOOLS=OFF"])
    cmds.append(["cmake", "--build", str(build), "--target", "plist_entries", "-j", str(jobs)])
    with open(logfile, "ab") as out:
        for cmd in cmds:
            out.write(("$ " + " ".join(cmd) + "\n").encode())
            out.flush()
            if subprocess.run(cmd, stdout=out, stderr=subprocess.STDOUT).returncode != 0:
                tail = Path(logfile).read_text(errors="replace").splitlines()[-30:]
                die("building %s failed (log: %s):\n%s" % (tree, logfile, "\n".join(tail)))
    return build / "plist_entries"


def prepare_revision(repo, sha, trees, jobs):
    tree = trees / sha
    binary = tree / "build" / "plist_entries"
    entries = (HERE / "entries.cpp").read_bytes()
    if binary.exists() and (tree / ENTRIES_REL).is_file() and (tree / ENTRIES_REL).read_bytes() == entries:
        return binary
    if not (tree / "CMakeLists.txt").exists():
        tmp = trees / (sha + ".part")
        shutil.rmtree(tmp, ignore_errors=True)
        tmp.mkdir(parents=True)
        archive = subprocess.Popen(["git", "-C", str(repo), "archive", sha], stdout=subprocess.PIPE)
        untar = subprocess.run(["tar", "-x", "-C", str(tmp)], stdin=archive.stdout)
        archive.stdout.close()
        if archive.wait() != 0 or untar.returncode != 0:
            die("git archive %s failed" % sha)
        shutil.rmtree(tree, ignore_errors=True)
        tmp.rename(tree)
    # From the commit each time, so a tree made by an older compare.py
    # follows this one's APPEND.
    write_if_changed(tree / "CMakeLists.txt", git(repo, "show", sha + ":CMakeLists.txt") + APPEND.encode())
    write_if_changed(tree / ENTRIES_REL, entries)
    log("building %s ..." % sha[:12])
    return build_tree(tree, jobs, trees / (sha + ".log"))


def prepare_work(repo, trees, jobs):
    """Copies the tracked and untracked files that git does not ignore."""
    tree = trees / "work"
    listed = git(repo, "ls-files", "-co", "--exclude-standard", "-z").split(b"\0")
    wanted = set()
    changed = 0
    for raw in listed:
        if not raw:
            continue
        rel = os.fsdecode(raw)
        src = repo / rel
        if not src.is_file():  # deleted but still tracked
            continue
        data = src.read_bytes()
        if rel == "CMakeLists.txt":
            data += APPEND.encode()
        wanted.add(rel)
        changed += write_if_changed(tree / rel, data)
    for dirpath, dirnames, filenames in os.walk(tree):
        rel_dir = os.path.relpath(dirpath, tree)
        if rel_dir == ".":
            dirnames[:] = [d for d in dirnames if d != "build"]
        for name in filenames:
            rel = os.path.normpath(os.path.join(rel_dir, name))
            if rel not in wanted:
                os.unlink(os.path.join(dirpath, name))
                changed += 1
    log("building work (%d files changed) ..." % changed)
    return build_tree(tree, jobs, trees / "work.log")


# --- Reading ----------------------------------------------------------------

def unescape(field):
    out = bytearray()
    i = 0
    while i < len(field):
        c = field[i]
        if c == 0x5C and i + 1 < len(field):
            out += {ord("t"): b"\t", ord("n"): b"\n", ord("r"): b"\r"}.get(field[i + 1], field[i + 1:i + 2])
            i += 2
        else:
            out.append(c)
            i += 1
    return bytes(out)


def escape_bytes(raw):
    return raw.replace(b"\\", b"\\\\").replace(b"\t", b"\\t").replace(b"\n", b"\\n").replace(b"\r", b"\\r")


def run_reader(binary, paths, timeout):
    """One process over `paths`. Returns ({path: [(key, digest)]} for the
    files it finished, 'timeout' or None). A file counts as finished at its
    "#end" line; the timeout runs from the last one."""
    names = {escape_bytes(os.fsencode(p)): p for p in paths}
    done = {}
    pending = {}
    with tempfile.TemporaryFile() as listing:
        listing.write(b"".join(os.fsencode(p) + b"\n" for p in paths))
        listing.seek(0)
        proc = subprocess.Popen([str(binary), "-"], stdin=listing, stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL)
    fd = proc.stdout.fileno()
    buf = b""
    last = time.monotonic()
    timed_out = False
    while True:
        ready, _, _ = select.select([fd], [], [], max(0.0, last + timeout - time.monotonic()))
        if not ready:
            timed_out = True
            proc.kill()
            break
        chunk = os.read(fd, 1 << 16)
        if not chunk:
            break
        buf += chunk
        *lines, buf = buf.split(b"\n")
        for line in lines:
            fields = line.split(b"\t")
            if len(fields) != 3 or fields[0] not in names:
                continue
            path = names[fields[0]]
            if fields[2] == b"#end" and not fields[1]:
                done[path] = pending.pop(path, [])
                last = time.monotonic()
            else:
                key = unescape(fields[1]).decode("utf-8", "replace")
                pending.setdefault(path, []).append((escape_key(key), fields[2].decode("ascii", "replace")))
    proc.stdout.close()
    proc.wait()
    return done, ("timeout" if timed_out else None)


def read_batch(binary, paths, timeout):
    """Readings of `paths`; a file the batch did not finish is read again
    alone, and one that fails alone is recorded as 'crash' or 'timeout'."""
    done, _ = run_reader(binary, paths, timeout)
    for path in paths:
        if path in done:
            continue
        alone, failure = run_reader(binary, [path], timeout)
        done[path] = alone.get(path, failure or "crash")
    return done


# --- Bases and touched entries ----------------------------------------------

def base_spans(lines):
    """The top-level key of each line's entry, or None. The base is written
    one tag a line, so depth follows from the container lines."""
    owner = [None] * len(lines)
    depth = 0
    current = None
    for i, raw in enumerate(lines):
        line = raw.strip()
        if line.startswith("</dict>") or line.startswith("</array>"):
            depth -= 1
            if depth == 0:
                current = None
        elif depth == 1 and line.startswith("<key>"):
            current = i
        if current is not None:
            owner[i] = current
        if line.startswith("<dict>") or line.startswith("<array>"):
            depth += 1
    return owner


def lay_out(lines, layout):
    if layout == "tabs":
        return lines
    out = []
    for line in lines:
        body = line.lstrip("\t")
        out.append(("    " * (len(line) - len(body)) if layout == "blank4" else "") + body)
    return out


def file_lines(path):
    return [line.decode("latin-1") for line in Path(path).read_bytes().splitlines()]


class Base:
    def __init__(self, path):
        self.path = path
        self.digest = hashlib.sha1(Path(path).read_bytes()).hexdigest()
        lines = file_lines(path)
        starts = base_spans(lines)
        first_lines = sorted({s for s in starts if s is not None})
        with open(path, "rb") as f:
            keys = list(plistlib.load(f).keys())
        if len(keys) != len(first_lines):
            die("%s: %d top-level keys but %d key lines at the top" % (path, len(keys), len(first_lines)))
        self.keys = [escape_key(k) for k in keys]
        self.bit = {k: n for n, k in enumerate(self.keys)}
        by_line = dict(zip(first_lines, range(len(keys))))
        self.owner = [-1 if s is None else by_line[s] for s in starts]
        self.lines = {layout: lay_out(lines, layout) for layout in LAYOUTS}

    def key_bit(self, key):
        """Bit of a key a program's reading of the base holds; keys the
        lines did not show are appended and count as touched nowhere."""
        if key not in self.bit:
            self.bit[key] = len(self.keys)
            self.keys.append(key)
        return self.bit[key]


_BASES = {}


def _init_worker(bases):
    _BASES.update(bases)


def touched_mask(path, base_path, layout):
    base = _BASES[base_path]
    a = base.lines[layout]
    b = file_lines(path)
    # The common head and tail are equal blocks whatever difflib would say;
    # leaving them out spares it the quadratic work on repeated lines.
    head = 0
    while head < len(a) and head < len(b) and a[head] == b[head]:
        head += 1
    tail = 0
    while tail < len(a) - head and tail < len(b) - head and a[-1 - tail] == b[-1 - tail]:
        tail += 1
    matcher = difflib.SequenceMatcher(None, a[head:len(a) - tail], b[head:len(b) - tail], autojunk=False)
    mask = 0
    owner = base.owner
    for tag, i1, i2, _, _ in matcher.get_opcodes():
        i1 += head
        i2 += head
        if tag == "equal":
            continue
        if i2 > i1:
            for i in range(i1, i2):
                if owner[i] >= 0:
                    mask |= 1 << owner[i]
        elif 0 < i1 < len(a) and owner[i1 - 1] >= 0 and owner[i1 - 1] == owner[i1]:
            mask |= 1 << owner[i1]
    return mask


def read_map(map_path, bases_dir):
    rules = []
    origin = Path(bases_dir) if bases_dir else Path(map_path).resolve().parent
    for number, line in enumerate(Path(map_path).read_text().splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != 3 or fields[2] not in LAYOUTS:
            die("%s:%d: want prefix<TAB>base<TAB>%s" % (map_path, number, "|".join(LAYOUTS)))
        base = Path(fields[1])
        if not base.is_absolute():
            base = origin / base
        if not base.is_file():
            die("%s:%d: no base file %s (see --bases-dir)" % (map_path, number, base))
        rules.append((fields[0], str(base.resolve()), fields[2]))
    rules.sort(key=lambda r: -len(r[0]))
    return rules


def base_of(name, rules):
    for prefix, base, layout in rules:
        if name.startswith(prefix):
            return base, layout
    return None


# --- Comparing --------------------------------------------------------------

class Reading:
    """One program's reading of one file, against its reading of the base."""
    __slots__ = ("status", "kept", "changed", "junk", "entries")

    def __init__(self, result, base, base_reading):
        self.kept = self.changed = 0
        self.junk = []
        if isinstance(result, str):
            self.status, self.entries = result, 0
            return
        self.status, self.entries = "ok", len(result)
        for key, digest in result:
            want = base_reading.get(key)
            if want is None:
                self.junk.append(key)
            elif want == digest:
                self.kept |= 1 << base.bit[key]
            else:
                self.changed |= 1 << base.bit[key]


def bits(mask):
    n = 0
    while mask:
        if mask & 1:
            yield n
        mask >>= 1
        n += 1


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("folders", nargs="+", metavar="FOLDER", help="read every *.plist below it")
    parser.add_argument("--revs", default="", help="comma-separated git revisions to compare work with")
    parser.add_argument("--map", default=str(HERE / "corpus.tsv"),
                        help="TSV: name prefix, base file, layout (tabs|none|blank4)")
    parser.add_argument("--bases-dir", help="resolve relative base paths here, not beside the map")
    parser.add_argument("--json", metavar="OUT", help="write the per-file detail here")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    parser.add_argument("--batch", type=int, default=250, help="files per reader process")
    parser.add_argument("--timeout", type=float, default=60.0, help="seconds a single file may take")
    args = parser.parse_args()
    started = time.monotonic()

    repo = Path(git(HERE, "rev-parse", "--show-toplevel").decode().strip())
    trees = repo / "build" / "compare" / "trees"
    trees.mkdir(parents=True, exist_ok=True)
    rules = read_map(args.map, args.bases_dir)

    base_files = {base for _, base, _ in rules}
    files = []
    unmapped = 0
    for folder in args.folders:
        if not Path(folder).is_dir():
            die("%s is not a folder" % folder)
        for path in sorted(Path(folder).rglob("*.plist")):
            if str(path.resolve()) in base_files:  # a generated set keeps its bases beside it
                continue
            found = base_of(path.name, rules)
            if found is None:
                unmapped += 1
                log("no base for %s; skipped" % path)
                continue
            files.append((str(path), found[0], found[1]))
    if not files:
        die("no mapped *.plist files")

    labels = [r for r in args.revs.split(",") if r]
    programs = []
    for label in labels:
        try:
            sha = git(repo, "rev-parse", "--verify", label + "^{commit}", stderr=subprocess.DEVNULL).decode().strip()
        except subprocess.CalledProcessError:
            die("unknown revision %s" % label)
        programs.append((label, sha, prepare_revision(repo, sha, trees, args.jobs)))
    programs.append(("work", "work", prepare_work(repo, trees, args.jobs)))
    built = time.monotonic()

    bases = {}
    for _, base_path, _ in rules:
        if base_path not in bases:
            bases[base_path] = Base(base_path)

    # Each program's reading of the bases comes first: the damaged files are
    # reduced against it as their batches come in.
    base_readings = {}
    for label, _, binary in programs:
        result = read_batch(binary, sorted(bases), args.timeout)
        for base_path, reading in result.items():
            if isinstance(reading, str):
                die("%s: %s on base %s" % (label, reading, base_path))
            base = bases[base_path]
            keys = [key for key, _ in reading]
            if keys != base.keys[:len(keys)] or len(keys) != len(base.keys):
                log("warning: %s reads base %s with other keys than its lines show" % (label, base_path))
            base_readings[(label, base_path)] = {key: digest for key, digest in reading}
            for key in keys:
                base.key_bit(key)

    readings = {label: {} for label, _, _ in programs}
    lock = threading.Lock()
    info = {path: (base_path, layout) for path, base_path, layout in files}
    tasks = []
    paths = [path for path, _, _ in files]
    for label, _, binary in programs:
        for i in range(0, len(paths), args.batch):
            tasks.append((label, binary, paths[i:i + args.batch]))
    finished = [0]

    def run(task):
        label, binary, batch = task
        result = read_batch(binary, batch, args.timeout)
        reduced = {}
        for path, reading in result.items():
            base_path = info[path][0]
            reduced[path] = Reading(reading, bases[base_path], base_readings[(label, base_path)])
        with lock:
            readings[label].update(reduced)
            finished[0] += 1
            if finished[0] % 10 == 0 or finished[0] == len(tasks):
                log("read %d/%d batches" % (finished[0], len(tasks)))

    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for future in [pool.submit(run, task) for task in tasks]:
            future.result()
    read_done = time.monotonic()

    revs = [label for label, _, _ in programs if label != "work"]
    work = readings["work"]
    # Whether an edit touched an entry only matters where work lost or
    # changed one, so the diffs are made for those files alone.
    need = [path for path in paths
            if work[path].changed or any(readings[r][path].kept & ~work[path].kept for r in revs)]
    # The diffs take most of a run on a set that does not change, so their
    # results are kept by the contents of file and base.
    cache_path = trees.parent / "touched-cache.tsv"
    cache = {}
    if cache_path.exists():
        for line in cache_path.read_text().splitlines():
            fields = line.split("\t")
            if len(fields) == 2:
                cache[fields[0]] = int(fields[1], 16)
    touched = {}
    todo = {}
    for path in need:
        base_path, layout = info[path]
        key = "%s/%s/%s/%s" % (TOUCHED_VERSION, hashlib.sha1(Path(path).read_bytes()).hexdigest(),
                               bases[base_path].digest, layout)
        if key in cache:
            touched[path] = cache[key]
        else:
            todo[path] = key
    with concurrent.futures.ProcessPoolExecutor(max_workers=args.jobs, initializer=_init_worker,
                                                initargs=(bases,)) as pool:
        futures = {pool.submit(touched_mask, path, *info[path]): path for path in todo}
        for future in concurrent.futures.as_completed(futures):
            touched[futures[future]] = future.result()
    if todo:
        # Written whole and renamed, so a run beside this one never reads
        # half a line.
        cache.update((todo[path], touched[path]) for path in todo)
        tmp = cache_path.with_name("%s.%d" % (cache_path.name, os.getpid()))
        tmp.write_text("".join("%s\t%x\n" % item for item in cache.items()))
        tmp.replace(cache_path)

    failing = False
    totals = {label: dict(files=0, kept=0, junk=0, crash=0, timeout=0) for label, _, _ in programs}
    versus = {r: dict(lost_untouched=0, lost_touched=0, lost_files=0, gained=0, gained_files=0) for r in revs}
    detail = {}
    out = sys.stdout
    for path in paths:
        base_path, layout = info[path]
        base = bases[base_path]
        mine = work[path]
        lines = []
        for label, _, _ in programs:
            reading = readings[label][path]
            total = totals[label]
            if reading.status == "ok":
                total["files"] += 1
                total["kept"] += bin(reading.kept).count("1")
                total["junk"] += len(reading.junk)
            else:
                total[reading.status] += 1
                lines.append("%s %s %s" % (reading.status.upper(), path, label))
        hit = touched.get(path, 0)
        lost = {}
        for r in revs:
            theirs = readings[r][path]
            gone = theirs.kept & ~mine.kept
            gained = mine.kept & ~theirs.kept
            for n in bits(gone):
                lost.setdefault(n, []).append(r)
                versus[r]["lost_touched" if hit >> n & 1 else "lost_untouched"] += 1
            versus[r]["lost_files"] += bool(gone)
            versus[r]["gained"] += bin(gained).count("1")
            versus[r]["gained_files"] += bool(gained)
        record_lost = []
        for n in sorted(lost):
            how = "touched" if hit >> n & 1 else "untouched"
            failing |= how == "untouched"
            lines.append("LOST %s %s %s kept-by=%s" % (path, base.keys[n], how, ",".join(lost[n])))
            record_lost.append(dict(key=base.keys[n], touched=how == "touched", kept_by=lost[n]))
        record_changed = []
        for n in bits(mine.changed):
            how = "touched" if hit >> n & 1 else "untouched"
            # Read changed by every release too (a value the damage itself
            # changed, as a declared encoding does): no regression.
            alike = all(readings[r][path].status == "ok" and readings[r][path].changed >> n & 1 for r in revs)
            if alike:
                how += " as-every-release"
            failing |= how == "untouched"
            lines.append("CHANGED %s %s %s" % (path, base.keys[n], how))
            record_changed.append(dict(key=base.keys[n], touched=how == "touched"))
        read_by = [len(readings[r][path].junk) for r in revs if readings[r][path].status == "ok"]
        junk_line = None
        if mine.status == "ok" and read_by and len(mine.junk) > min(read_by):
            failing = True
            junk_line = dict(work=len(mine.junk), best=min(read_by), keys=mine.junk)
            lines.append("JUNK %s work=%d best=%d %s" % (path, len(mine.junk), min(read_by), " ".join(mine.junk)))
        for line in lines:
            out.write(line + "\n")
        if args.json:
            detail[path] = dict(
                base=base_path, layout=layout,
                touched=[base.keys[n] for n in bits(hit)] if path in touched else None,
                lost=record_lost, changed=record_changed, junk=junk_line,
                readings={label: dict(status=readings[label][path].status,
                                      entries=readings[label][path].entries,
                                      not_kept=[base.keys[n] for n in range(len(base.keys))
                                                if not readings[label][path].kept >> n & 1],
                                      changed=[base.keys[n] for n in bits(readings[label][path].changed)],
                                      junk=readings[label][path].junk)
                          for label, _, _ in programs})

    out.write("\n%-12s %7s %9s %7s %7s %8s | %s\n" % (
        "program", "files", "kept", "junk", "crashes", "timeouts",
        "kept here, lost by work: untouched/touched (files); kept by work, not here (files)"))
    for label, sha, _ in programs:
        t = totals[label]
        row = "%-12s %7d %9d %7d %7d %8d |" % (label, t["files"], t["kept"], t["junk"], t["crash"], t["timeout"])
        if label != "work":
            v = versus[label]
            row += " %d/%d (%d); %d (%d)" % (v["lost_untouched"], v["lost_touched"], v["lost_files"],
                                              v["gained"], v["gained_files"])
        out.write(row + "\n")
    if unmapped:
        out.write("%d files had no base in the map and were skipped\n" % unmapped)
    log("build %.0f s, reading %.0f s, diffs and report %.0f s" % (
        built - started, read_done - built, time.monotonic() - read_done))

    if args.json:
        with open(args.json, "w") as f:
            json.dump(dict(programs={label: sha for label, sha, _ in programs},
                           totals=totals, versus=versus, files=detail), f, indent=1)
    return 1 if failing else 0


if __name__ == "__main__":
    sys.exit(main())

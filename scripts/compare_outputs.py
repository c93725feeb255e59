#!/usr/bin/env python3
"""Runs two builds of the program on the same inputs and compares what they write.

    compare_outputs.py gen   CASES_DIR [--cases N] [--curves N] [--options N] [--clean N]
                             [--seed S]
    compare_outputs.py run   CASES_DIR OUT_DIR --vemora EXE --jgtool EXE [--runner CMD]
    compare_outputs.py diff  OUT_A OUT_B [--tolerance]

gen writes N generated cases (a host temp file and a settings file each, in
UTF-8 with a byte-order mark or in CP932) plus the bundled examples; then
--curves cases whose host file holds chains of lines and arcs (open and
closed, shuffled, some reversed, for "vemora 3"), --options cases whose
settings file carries the table options block, and --clean cases whose
options block also asks for clean rows (clicked points or chains). Each family draws from its
own random stream, so adding one leaves the others' cases as they were.
run copies each case into a fresh folder beside a copy of the program, as
the host does, and keeps what comes back: JWC_TEMP.TXT after "vemora 1",
"vemora 2" and "vemora 3", "jgtool resend" with and without --curves and with a few
override sets, and the SVG of "jgtool preview" for the examples. --runner
puts a command in front of every run (for example the Windows emulator).
diff compares two such output folders file by file: byte for byte, or with
--tolerance line by line with numbers equal within 1e-12 absolute or 1e-9
relative (in the pictures, every number in them). It prints a summary and
exits 1 when a file differs.
"""

import argparse
import os
import random
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

OVERRIDES = [
    [-1] * 8,
    [3, 7, 2, 5, 30, 4, 6, 0x123456],
    [20, -2, 10, -1, -1, -1, 9, 0xFF00FF],
]

JAPANESE = ["道路", "縁石", "ＭＳ ゴシック", "日本語 テキスト", "丸め", "寸法"]


# ----------------------------------------------------------------- gen --

def num(rng, lo=-1000.0, hi=1000.0):
    kind = rng.random()
    if kind < 0.5:
        return f"{rng.uniform(lo, hi):.3f}".rstrip("0").rstrip(".") or "0"
    if kind < 0.7:
        return str(rng.randint(int(lo), int(hi)))
    if kind < 0.8:
        return f"{rng.uniform(lo, hi):.12g}"
    if kind < 0.9:
        return rng.choice(["0", "-0", "1E-5", "2.5E3", "0.1", "1e-11"])
    return f"{rng.uniform(lo, hi)}"


def points(rng):
    shape = rng.random()
    n = rng.choice([0, 1, 2, 2, 3, 4, 5, 6, 8, 12, 30, 99])
    pts = []
    if shape < 0.15 and n >= 4:
        # a closed figure: the last point repeats the first
        for _ in range(n - 1):
            pts.append((rng.uniform(-500, 500), rng.uniform(-500, 500)))
        pts.append(pts[0])
    elif shape < 0.3 and n >= 3:
        # a rectilinear run with short segments
        x = y = 0.0
        for i in range(n):
            pts.append((x, y))
            step = rng.choice([1, 5, 10, 50, 200])
            if i % 2:
                x += step * rng.choice([-1, 1])
            else:
                y += step * rng.choice([-1, 1])
    elif shape < 0.4 and n >= 3:
        # collinear points and a repeated point
        for i in range(n):
            pts.append((10.0 * i, 5.0 * i))
        if n > 3:
            pts[2] = pts[1]
    else:
        for _ in range(n):
            pts.append((round(rng.uniform(-1000, 1000), rng.choice([0, 1, 3, 6])),
                        round(rng.uniform(-1000, 1000), rng.choice([0, 1, 3, 6]))))
    return pts


def entity_records(rng, count):
    out = []
    curve = 0
    for _ in range(count):
        r = rng.random()
        if r < 0.08:
            out.append(f"lg{rng.randint(0, 15):X}")
        elif r < 0.16:
            out.append(f"ly{rng.randint(0, 15):X}")
        elif r < 0.22:
            out.append(f"lc{rng.choice([1, 2, 5, 9, 101, 110, 256, 10])}" +
                       (f" {rng.randint(0, 0xFFFFFF)}" if rng.random() < 0.3 else ""))
        elif r < 0.26:
            out.append(f"lt{rng.randint(1, 40)}")
        elif r < 0.30:
            out.append(f"lw{rng.randint(0, 300)}")
        elif r < 0.32:
            out.append(f"z{rng.randint(1, 5)}")
        elif r < 0.45:
            out.append(" ".join(num(rng) for _ in range(4)))
        elif r < 0.50:
            curve += 1
            out.append("pl")
            x, y = rng.uniform(-100, 100), rng.uniform(-100, 100)
            for _ in range(rng.randint(1, 5)):
                nx, ny = x + rng.uniform(-50, 50), y + rng.uniform(-50, 50)
                out.append(f"{x:.4f} {y:.4f} {nx:.4f} {ny:.4f}")
                x, y = nx, ny
            out.append("#")
        elif r < 0.56:
            out.append(f"ci {num(rng)} {num(rng)} {num(rng, 0, 100)}")
        elif r < 0.62:
            out.append(f"ci {num(rng)} {num(rng)} {num(rng, 0, 100)} {num(rng, 0, 360)} "
                       f"{num(rng, 0, 360)} {rng.choice(['1', '0.5', '2'])} {num(rng, 0, 90)}")
        elif r < 0.67:
            code = rng.choice(["ch", "cv", "cs", "cr", "co", "cp", "ct", "ck", "cz", "c2"])
            out.append(f"{code} {num(rng)} {num(rng)} {rng.choice(['1 0', '0 1', '0.7 0.7'])} "
                       f"\"{rng.choice(JAPANESE + ['abc', 'x y'])}")
        elif r < 0.70:
            out.append(f"cn{rng.choice([0, 1, 5, 10])}" +
                       (" 2.5 3 0.5 2" if rng.random() < 0.5 else ""))
        elif r < 0.72:
            out.append(f"cn\"${rng.choice(['ＭＳ 明朝', 'Arial'])}")
        elif r < 0.74:
            out.append(f"cc{rng.randint(0, 9)}")
        elif r < 0.77:
            out.append(f"pn{rng.randint(1, 9)}")
            out.append(f"pt {num(rng)} {num(rng)}")
        elif r < 0.79:
            out.append(f"pt {num(rng)} {num(rng)} {num(rng, 0, 3)} {num(rng, 0, 360)} {rng.randint(-8, 12)}")
        elif r < 0.82:
            out.append("msg")
            out.append(" ".join(num(rng) for _ in range(4)))
            out.append(f"cs {num(rng)} {num(rng)} 1 0 \"{rng.choice(['', '12.5', '寸法'])}")
        elif r < 0.84:
            out.append(f"BL {num(rng)} {num(rng)} blk{rng.randint(1, 9)}")
        elif r < 0.90:
            k = rng.choice([2, 3, 4])
            out.append("sl " + " ".join(num(rng, -50, 50) for _ in range(2 * k)))
        elif r < 0.93:
            out.append(f"{rng.choice(['sc', 'se'])} {num(rng)} {num(rng)} {num(rng, 0, 50)} 1 0 "
                       f"{num(rng, 0, 360)} {num(rng, 0, 360)} {rng.choice([-1, 0, 5, 100, 3])}")
        elif r < 0.96:
            out.append(f"{rng.choice(['so', 'sg'])} {num(rng)} {num(rng)} 40 1 0 0 360 {num(rng, 0, 60)}")
        else:
            out.append(f"hhp{rng.randint(1, 20)}{rng.choice(['', 'ln', 'ci', 'ch'])}")
    return out


def host_file(rng):
    lines = []
    if rng.random() < 0.5:
        lines.append("file=C:\\図面\\case")
    lines.append(f"hk {num(rng, 0, 90)}")
    scales = [rng.choice(["1", "2", "0.5", "100", "50", "1.5"]) for _ in range(16)]
    lines.append("hs " + " ".join(scales))
    lines.append("hzs 420 297")
    lines.append("hcw 2 2.5 3 4 5 6 7 8 9 10")
    lines.append("hch 2 2.5 3 4 5 6 7 8 9 10")
    lines.append("hcd 0 0 0 0 0 0 0 0 0 0")
    lines.append("hcc 1 2 3 4 5 6 7 8 9 1")
    if rng.random() < 0.2:
        lines.append("bz")
    lines.append(f"lgn {rng.choice(JAPANESE)}")
    lines.append(f"lg{rng.randint(0, 15):X}")
    lines.append(f"ly{rng.randint(0, 15):X}")
    lines.append(f"lc{rng.choice([1, 2, 3, 8, 9, 101, 120])}")
    lines.append(f"lt{rng.choice([1, 2, 5, 9, 11, 40])}")
    if rng.random() < 0.8:
        lines.append(f"lw{rng.choice([0, 1, 25, 100])}")
    if rng.random() < 0.5:
        lines.append("cn0 3 3 0.5 2")
        lines.append("cn\"$ＭＳ ゴシック")
    lines.extend(entity_records(rng, rng.choice([0, 0, 5, 20, 80])))
    for i, (x, y) in enumerate(points(rng), start=1):
        if i > 99:
            break
        lines.append(f"hp{i}{rng.choice(['', '', '', 'ln', 'ci'])} {x!r} {y!r}")
    if rng.random() < 0.1:
        lines.append("hp50 1 1")  # a point after a gap
    return lines


def settings_file(rng):
    lines = [str(rng.randint(-100, 900)), str(rng.randint(-100, 700))]
    lines.append(rng.choice([str(rng.randint(1, 20))] * 6 + ["0", "21", "x"]))
    for t in range(20):
        lines.append(rng.choice(["", "表" + str(t), "comment " + str(t)]))
        use = [rng.random() < (0.5 if t % 3 == 0 else 0.2) for _ in range(10)]
        lines.extend("1" if u else "0" for u in use)
        lines.extend(rng.choice(["0", "5", "-5", "12.5", "-0.3", "100", num(rng, -50, 50)]) for _ in range(10))
        lines.extend(rng.choice(["0", "0", "2", "5", "10", "-1", "50", num(rng, 0, 30)]) for _ in range(10))
        lines.extend(rng.choice(["0", "0", "1"]) for _ in range(10))
        lines.extend(str(rng.choice([0, 1, 5, 9, 10, 25, 265, 300, -1])) for _ in range(10))
        lines.extend(str(rng.choice([0, 1, 9, 10, 18, 19, 50, 60, -1])) for _ in range(10))
        lines.extend(str(rng.choice([-1, 0, 13, 100, 30000, 40000])) for _ in range(10))
    if rng.random() < 0.1:
        lines = lines[:rng.randint(0, len(lines))]
    return lines


def options_lines(rng, clean=False):
    """The options block: mostly valid option lines, some off, a few out of
    range or garbled (which read as the defaults). With clean, each line
    carries the clean-rows field too, mostly on."""
    lines = ["vemora-table-options 1"]
    for _ in range(20):
        if rng.random() < 0.3:
            lines.append("0 0 0 0 0 0" + (" 1" if clean else ""))
            continue
        fa = rng.choice([0, rng.randint(1, 4), rng.randint(1, 10)])
        fb = rng.choice([0, rng.randint(1, 4), fa % 4 + 1])
        fields = [rng.choice([0, 1, 2, 2]), rng.choice([0, 0, 1, 2]), rng.choice([0, 0, 1, 3, 10]),
                  fa, fb, rng.choice([0, 1, 5, 265])]
        if clean:
            fields.append(1 if rng.random() < 0.8 else 0)
        if rng.random() < 0.05:
            fields[rng.randrange(6)] = rng.choice([-1, 99, "x"])
        lines.append(" ".join(str(f) for f in fields))
    return lines


def any_host_file(rng):
    """Clicked points or chains of lines and arcs, either."""
    return curve_host_file(rng) if rng.random() < 0.5 else host_file(rng)


def curve_chain(rng):
    """Records of lines and arcs that meet end to end (an open or closed
    chain), shuffled, some reversed; points written as the host writes them."""
    import math
    pieces = []
    x, y = rng.uniform(-500, 500), rng.uniform(-500, 500)
    heading = rng.uniform(0, 360)
    n = rng.choice([1, 2, 3, 5, 8, 20])
    closed = n >= 3 and rng.random() < 0.3
    start = (x, y)
    for i in range(n):
        if rng.random() < 0.5:
            length = rng.choice([1, 10, 100, 500, 2000]) * rng.uniform(0.5, 1.5)
            nx = x + length * math.cos(math.radians(heading))
            ny = y + length * math.sin(math.radians(heading))
            pieces.append(f"{x!r} {y!r} {nx!r} {ny!r}" if rng.random() < 0.5
                          else f"{nx!r} {ny!r} {x!r} {y!r}")
            x, y = nx, ny
        else:
            r = rng.choice([5, 50, 300, 1500]) * rng.uniform(0.5, 1.5)
            sweep = rng.uniform(10, 170)
            left = rng.random() < 0.5
            # the centre lies to the left (counter-clockwise arc) or right
            nrm = heading + (90 if left else -90)
            cx = x + r * math.cos(math.radians(nrm))
            cy = y + r * math.sin(math.radians(nrm))
            a0 = (nrm + 180) % 360
            a1 = (a0 + sweep) % 360 if left else (a0 - sweep) % 360
            sa, ea = (a0, a1) if left else (a1, a0)
            pieces.append(f"ci {cx!r} {cy!r} {r!r} {sa!r} {ea!r} 1 0")
            x = cx + r * math.cos(math.radians(a1))
            y = cy + r * math.sin(math.radians(a1))
            heading = heading + (sweep if left else -sweep)
        heading += rng.choice([0, 30, -45, 90, -90, 135, rng.uniform(-170, 170)])
    if closed:
        pieces.append(f"{x!r} {y!r} {start[0]!r} {start[1]!r}")
    rng.shuffle(pieces)
    return pieces, start


def curve_host_file(rng):
    lines = host_file(rng)
    lines = [l for l in lines if not l.startswith("hp")]
    chain, start = curve_chain(rng)
    if rng.random() < 0.3:
        chain += curve_chain(rng)[0]
    lines.extend(chain)
    if rng.random() < 0.8:
        lines.append(f"hp1 {start[0] + rng.uniform(-5, 5)!r} {start[1] + rng.uniform(-5, 5)!r}")
    return lines


def encode(lines, encoding):
    text = "".join(l + "\r\n" for l in lines)
    if encoding == "utf8":
        return b"\xef\xbb\xbf" + text.encode("utf-8")
    return text.encode("cp932", errors="replace")


def cmd_gen(a):
    rng = random.Random(a.seed)
    os.makedirs(a.cases, exist_ok=True)
    for name in sorted(os.listdir(os.path.join(ROOT, "examples"))):
        src = os.path.join(ROOT, "examples", name)
        # The program's examples; plugin-sample/ holds a plug-in's sources.
        if not os.path.isfile(os.path.join(src, "vemora.dat")):
            continue
        dst = os.path.join(a.cases, "example-" + name)
        os.makedirs(dst, exist_ok=True)
        for f in ("JWC_TEMP.TXT", "vemora.dat"):
            shutil.copyfile(os.path.join(src, f), os.path.join(dst, f))
    for i in range(a.cases_count):
        dst = os.path.join(a.cases, f"gen-{i:04d}")
        os.makedirs(dst, exist_ok=True)
        enc = "utf8" if rng.random() < 0.6 else "cp932"
        with open(os.path.join(dst, "JWC_TEMP.TXT"), "wb") as f:
            f.write(encode(host_file(rng), enc))
        with open(os.path.join(dst, "vemora.dat"), "wb") as f:
            f.write(encode(settings_file(rng), "utf8"))
    families = (("curve", a.curves, 1000, curve_host_file, False),
                ("opt", a.options, 2000, host_file, True),
                ("clean", a.clean, 3000, any_host_file, True))
    for prefix, count, salt, make_host, with_options in families:
        frng = random.Random(a.seed * 7919 + salt)
        for i in range(count):
            dst = os.path.join(a.cases, f"{prefix}-{i:04d}")
            os.makedirs(dst, exist_ok=True)
            enc = "utf8" if frng.random() < 0.6 else "cp932"
            with open(os.path.join(dst, "JWC_TEMP.TXT"), "wb") as f:
                f.write(encode(make_host(frng), enc))
            settings = settings_file(frng)
            if (with_options or frng.random() < 0.5) and len(settings) == 1423:
                # rows 1 to 4 mostly on, so that caps and fills have rows to use
                for t in range(20):
                    for r in range(4):
                        if frng.random() < 0.7:
                            settings[3 + 71 * t + 1 + r] = "1"
                settings += options_lines(frng, clean=prefix == "clean")
            with open(os.path.join(dst, "vemora.dat"), "wb") as f:
                f.write(encode(settings, "utf8"))
    print(f"{a.cases_count} generated cases, {a.curves} with chains of lines and arcs, "
          f"{a.options} with table options, {a.clean} with clean rows, and the examples in "
          f"{a.cases}")


# ----------------------------------------------------------------- run --

def run_cmd(runner, argv, cwd):
    full = runner + argv
    return subprocess.run(full, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=120)


def cmd_run(a):
    runner = shlex.split(a.runner) if a.runner else []
    exe_name = os.path.basename(a.vemora)
    os.makedirs(a.out, exist_ok=True)
    cases = sorted(os.listdir(a.cases))
    for case in cases:
        src = os.path.join(a.cases, case)
        out = os.path.join(a.out, case)
        os.makedirs(out, exist_ok=True)
        for mode in ("1", "2", "3"):
            with tempfile.TemporaryDirectory(prefix="vemora-cmp-") as work:
                for f in ("JWC_TEMP.TXT", "vemora.dat"):
                    shutil.copyfile(os.path.join(src, f), os.path.join(work, f))
                exe = os.path.join(work, exe_name)
                shutil.copyfile(a.vemora, exe)
                os.chmod(exe, 0o755)
                run_cmd(runner, [exe, mode], work)
                res = os.path.join(work, "JWC_TEMP.TXT")
                dst = os.path.join(out, f"draw{mode}.txt")
                if os.path.exists(res):
                    shutil.copyfile(res, dst)
                else:
                    open(dst + ".missing", "w").close()
        host = os.path.join(src, "JWC_TEMP.TXT")
        for k, ov in enumerate(OVERRIDES):
            for curves in (False, True):
                name = f"resend{k}{'p' if curves else ''}.txt"
                with tempfile.TemporaryDirectory(prefix="vemora-cmp-") as work:
                    shutil.copyfile(host, os.path.join(work, "in.txt"))
                    argv = [a.jgtool, "resend"] + (["--curves"] if curves else []) + \
                        ["in.txt"] + [str(v) for v in ov] + ["-o", "out.txt"]
                    r = run_cmd(runner, argv, work)
                    res = os.path.join(work, "out.txt")
                    if r.returncode == 0 and os.path.exists(res):
                        shutil.copyfile(res, os.path.join(out, name))
                    else:
                        with open(os.path.join(out, name + ".failed"), "wb") as f:
                            f.write(r.stderr)
        if case.startswith("example-") and not a.no_preview:
            with tempfile.TemporaryDirectory(prefix="vemora-cmp-") as work:
                shutil.copyfile(os.path.join(out, "draw2.txt"), os.path.join(work, "cmd.txt"))
                shutil.copyfile(host, os.path.join(work, "base.txt"))
                r = run_cmd(runner, [a.jgtool, "preview", "cmd.txt", "--base", "base.txt",
                                     "-o", "p.svg"], work)
                if r.returncode == 0:
                    shutil.copyfile(os.path.join(work, "p.svg"), os.path.join(out, "preview.svg"))
    print(f"ran {len(cases)} cases into {a.out}")


# ---------------------------------------------------------------- diff --

def decode(data):
    if data.startswith(b"\xef\xbb\xbf"):
        return data[3:].decode("utf-8", errors="replace")
    return data.decode("cp932", errors="replace")


def close_numbers(x, y):
    try:
        fx, fy = float(x), float(y)
    except ValueError:
        return x == y
    return abs(fx - fy) <= 1e-12 or abs(fx - fy) <= 1e-9 * max(abs(fx), abs(fy))


def close_files(a, b):
    if a[:3] != b[:3] and (a.startswith(b"\xef\xbb\xbf") or b.startswith(b"\xef\xbb\xbf")):
        return False, "encodings differ"
    la, lb = decode(a).split("\r\n"), decode(b).split("\r\n")
    if len(la) != len(lb):
        return False, f"{len(la)} vs {len(lb)} lines"
    for i, (x, y) in enumerate(zip(la, lb), start=1):
        if x == y:
            continue
        tx, ty = x.split(" "), y.split(" ")
        if len(tx) != len(ty) or not all(close_numbers(p, q) for p, q in zip(tx, ty)):
            return False, f"line {i}: {x!r} vs {y!r}"
    return True, ""


NUMBER = re.compile(r"(-?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)")


def close_svgs(a, b):
    """The pictures compared with their numbers (coordinates, data-*
    attributes) taken as numbers, all else as text."""
    pa, pb = NUMBER.split(a.decode("utf-8", "replace")), NUMBER.split(b.decode("utf-8", "replace"))
    if len(pa) != len(pb):
        return False, "different shapes"
    for i, (x, y) in enumerate(zip(pa, pb)):
        if x != y and (i % 2 == 0 or not close_numbers(x, y)):
            return False, f"{x!r} vs {y!r}"
    return True, ""


def cmd_diff(a):
    files = set()
    for root in (a.a, a.b):
        for dirpath, _, names in os.walk(root):
            for n in names:
                files.add(os.path.relpath(os.path.join(dirpath, n), root))
    identical = close = differ = 0
    for rel in sorted(files):
        pa, pb = os.path.join(a.a, rel), os.path.join(a.b, rel)
        if not (os.path.exists(pa) and os.path.exists(pb)):
            print(f"only in one: {rel}")
            differ += 1
            continue
        da, db = open(pa, "rb").read(), open(pb, "rb").read()
        if da == db:
            identical += 1
            continue
        if a.tolerance:
            ok, why = close_svgs(da, db) if rel.endswith(".svg") else close_files(da, db)
            if ok:
                close += 1
                continue
        else:
            why = "bytes differ"
        print(f"differs: {rel}: {why}")
        differ += 1
    total = identical + close + differ
    print(f"{total} files: {identical} byte-identical, {close} equal within tolerance, {differ} different")
    return 1 if differ else 0


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = p.add_subparsers(dest="cmd", required=True)
    g = sub.add_parser("gen")
    g.add_argument("cases")
    g.add_argument("--cases", dest="cases_count", type=int, default=300)
    g.add_argument("--curves", type=int, default=100)
    g.add_argument("--options", type=int, default=100)
    g.add_argument("--clean", type=int, default=100)
    g.add_argument("--seed", type=int, default=1)
    r = sub.add_parser("run")
    r.add_argument("cases")
    r.add_argument("out")
    r.add_argument("--vemora", required=True)
    r.add_argument("--jgtool", required=True)
    r.add_argument("--runner", default="")
    r.add_argument("--no-preview", action="store_true")
    d = sub.add_parser("diff")
    d.add_argument("a")
    d.add_argument("b")
    d.add_argument("--tolerance", action="store_true")
    a = p.parse_args()
    if a.cmd == "gen":
        cmd_gen(a)
    elif a.cmd == "run":
        a.vemora = os.path.abspath(a.vemora)
        a.jgtool = os.path.abspath(a.jgtool)
        cmd_run(a)
    else:
        sys.exit(cmd_diff(a))


if __name__ == "__main__":
    main()

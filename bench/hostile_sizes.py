#!/usr/bin/env python3
"""Hostile sizes: the program and jgtool preview on inputs far beyond any
real drawing, each run once under /usr/bin/time -v.

    python3 bench/hostile_sizes.py [--build BUILD_DIR] [--work WORK_DIR] [--keep]
                                   [--only NAME ...]

Needs BUILD_DIR/app/vemora, BUILD_DIR/tools/jgtool and
BUILD_DIR/bench/gen_tempfile (a normal build with the benchmarks), GNU time
(/usr/bin/time) and about 6 GB of free disk in WORK_DIR (default
/tmp/vemora-hostile; the files are removed at the end unless --keep).

The inputs:
  host_81mb, host_256mb, host_1gb
                         generated host files (gen_tempfile: lines, texts,
                         circles, arcs, solids, curves, ...): its default
                         mix of 81 MB, and 256 MB and 1 GB of the same mix;
                         the time per MB of the three shows whether the time
                         grows linearly with the size
  records_10m            ten million entity records (gen_tempfile)
  single_line_200mb      one text record of 200 MB, no line break
  garbage_256mb          random bytes
  broken_utf16_256mb     a UTF-16 LE byte-order mark, then random code units
                         (lone surrogates among them) and an odd last byte
  settings_1_4gb         a settings file of 1.4 GB: the 1,423 lines of the
                         bundled example, then lines of digits
  settings_line_1_4gb    a settings file that is one line of 1.4 GB digits

Each host-file input is given to `vemora 2` (drawing mode: the file is
read whole, the commands replace it) and to `jgtool preview FILE --base
HOST -o OUT.svg` with the bundled example's host file as HOST (a large
command file over the user's points); the settings files to `vemora 2`
beside the bundled example's host file. For every run the table gives the exit status, the
wall and CPU time, the peak resident set (maximum RSS) and its ratio to the
input file. What must hold: every run ends normally (status 0) with its
output written, the time is linear in the size, and the peak is at most
3 x the input file.
"""

import argparse
import os
import random
import re
import shutil
import subprocess
import sys

MB = 1024 * 1024
ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
EXAMPLE = os.path.join(ROOT, "examples", "basic")

# gen_tempfile's default mix is 81.1 MB for 1,000,000 lines, 200,000 other
# records and 10,000 curves; host files are scaled from it.
DEFAULT_MIX_BYTES = 81.1 * MB


def gen_tempfile(build, path, lines, others, curves):
    subprocess.run([os.path.join(build, "bench", "gen_tempfile"), path, "--lines", str(lines),
                    "--others", str(others), "--curves", str(curves), "--points", "6"],
                   check=True, stdout=subprocess.DEVNULL)


def make_host(build, path, target_bytes):
    k = target_bytes / DEFAULT_MIX_BYTES
    gen_tempfile(build, path, int(1000000 * k), int(200000 * k), int(10000 * k))


def write_random(path, size, unit_filter=None, head=b""):
    rng = random.Random(1)
    with open(path, "wb") as f:
        f.write(head)
        left = size - len(head)
        while left > 0:
            block = rng.randbytes(min(left, 8 * MB))
            if unit_filter:
                block = unit_filter(block)
            f.write(block)
            left -= len(block)


def surrogates(block):
    # Every 16th code unit becomes a high or a low surrogate at random, so
    # that most of them stand alone.
    b = bytearray(block)
    for i in range(0, len(b) - 1, 32):
        b[i + 1] = 0xD8 | (b[i + 1] & 0x07)
    return bytes(b)


def make_inputs(build, work, only):
    made = {}

    def want(name):
        return not only or name in only

    def path(name):
        return os.path.join(work, name + ".txt")

    if want("host_81mb"):
        gen_tempfile(build, path("host_81mb"), 1000000, 200000, 10000)
        made["host_81mb"] = "host"
    if want("host_256mb"):
        make_host(build, path("host_256mb"), 256 * MB)
        made["host_256mb"] = "host"
    if want("host_1gb"):
        make_host(build, path("host_1gb"), 1024 * MB)
        made["host_1gb"] = "host"
    if want("records_10m"):
        gen_tempfile(build, path("records_10m"), 8000000, 2000000, 0)
        made["records_10m"] = "host"
    if want("single_line_200mb"):
        with open(path("single_line_200mb"), "wb") as f:
            f.write(b'\xef\xbb\xbfch 0 0 1 0 "')
            f.write(b"x" * (200 * MB))
        made["single_line_200mb"] = "host"
    if want("garbage_256mb"):
        write_random(path("garbage_256mb"), 256 * MB)
        made["garbage_256mb"] = "host"
    if want("broken_utf16_256mb"):
        write_random(path("broken_utf16_256mb"), 256 * MB + 1, surrogates, b"\xff\xfe")
        made["broken_utf16_256mb"] = "host"
    if want("settings_1_4gb"):
        with open(path("settings_1_4gb"), "wb") as f:
            with open(os.path.join(EXAMPLE, "vemora.dat"), "rb") as example:
                f.write(example.read())
            line = b"1234567890" * 10 + b"\r\n"
            block = line * (MB // len(line))
            while f.tell() < 1400 * MB:
                f.write(block)
        made["settings_1_4gb"] = "settings"
    if want("settings_line_1_4gb"):
        with open(path("settings_line_1_4gb"), "wb") as f:
            block = b"1234567890" * (MB // 10)
            while f.tell() < 1400 * MB:
                f.write(block)
        made["settings_line_1_4gb"] = "settings"
    return made


def timed(argv, cwd=None):
    r = subprocess.run(["/usr/bin/time", "-v"] + argv, cwd=cwd, stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE, text=True, errors="replace")
    out = r.stderr

    def field(name):
        m = re.search(r"^\s*" + re.escape(name) + r": (.*)$", out, re.M)
        return m.group(1).strip() if m else None

    wall = field("Elapsed (wall clock) time (h:mm:ss or m:ss)")
    secs = 0.0
    for part in wall.split(":"):
        secs = secs * 60 + float(part)
    cpu = float(field("User time (seconds)")) + float(field("System time (seconds)"))
    rss = int(field("Maximum resident set size (kbytes)")) * 1024
    status = int(field("Exit status"))
    # A signal shows as "Command terminated by signal N" with status 0.
    if "terminated by signal" in out:
        status = -1
    return status, secs, cpu, rss


def run_vemora(build, work, host, settings):
    app = os.path.join(work, "app")
    shutil.rmtree(app, ignore_errors=True)
    os.mkdir(app)
    shutil.copy(os.path.join(build, "app", "vemora"), os.path.join(app, "vemora"))
    # Links, so that the program replacing its files leaves the inputs as
    # they are.
    os.link(settings, os.path.join(app, "vemora.dat"))
    os.link(host, os.path.join(app, "JWC_TEMP.TXT"))
    status, wall, cpu, rss = timed([os.path.join(app, "vemora"), "2"], cwd=app)
    ok = status == 0 and os.path.isfile(os.path.join(app, "JWC_TEMP.TXT"))
    shutil.rmtree(app, ignore_errors=True)
    return ok, status, wall, cpu, rss


def run_preview(build, work, commands, host):
    svg = os.path.join(work, "out.svg")
    status, wall, cpu, rss = timed([os.path.join(build, "tools", "jgtool"), "preview", commands, "--base", host,
                                    "-o", svg])
    ok = status == 0 and os.path.isfile(svg)
    svg_bytes = os.path.getsize(svg) if os.path.isfile(svg) else 0
    if os.path.exists(svg):
        os.remove(svg)
    return ok, status, wall, cpu, rss, svg_bytes


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", default=os.path.join(ROOT, "build"))
    ap.add_argument("--work", default="/tmp/vemora-hostile")
    ap.add_argument("--keep", action="store_true", help="keep the generated files")
    ap.add_argument("--only", nargs="*", default=[], help="run only these inputs")
    args = ap.parse_args()
    build = os.path.abspath(args.build)
    os.makedirs(args.work, exist_ok=True)

    inputs = make_inputs(build, args.work, set(args.only))
    rows = []
    failed = False
    example_host = os.path.join(EXAMPLE, "JWC_TEMP.TXT")
    example_settings = os.path.join(EXAMPLE, "vemora.dat")
    for name, kind in inputs.items():
        path = os.path.join(args.work, name + ".txt")
        size = os.path.getsize(path)
        runs = []
        if kind == "host":
            runs.append(("vemora 2",) + run_vemora(build, args.work, path, example_settings) + (None,))
            runs.append(("jgtool preview",) + run_preview(build, args.work, path, example_host))
        else:
            runs.append(("vemora 2",) + run_vemora(build, args.work, example_host, path) + (None,))
        for prog, ok, status, wall, cpu, rss, out_bytes in runs:
            ratio = rss / size
            within = ratio <= 3.0
            failed |= not ok or not within
            rows.append((name, size, prog, status, wall, cpu, rss, ratio, ok and within, out_bytes))
            print(f"{name:22} {size / MB:8.1f} MB  {prog:15} status {status:3}  wall {wall:7.2f} s  "
                  f"cpu {cpu:7.2f} s  ({cpu / (size / MB) * 1000:6.2f} ms/MB)  peak {rss / MB:8.1f} MB  "
                  f"{ratio:5.2f} x  {'ok' if ok and within else 'FAIL'}"
                  + (f"  (SVG {out_bytes / MB:.0f} MB)" if out_bytes else ""), flush=True)
        if not args.keep:
            os.remove(path)
    if not args.keep:
        shutil.rmtree(args.work, ignore_errors=True)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

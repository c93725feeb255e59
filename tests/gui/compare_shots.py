#!/usr/bin/env python3
"""Compares the client areas of two screenshots of the settings dialog.

    compare_shots.py BEFORE.png AFTER.png --client X,Y --size W,H
                     [--skip L,T,W,H ...] [--preview L,T,W,H --colour R,G,B]

Rectangles are in client coordinates. Every pixel outside the skipped
rectangles (and outside the preview, when one is given) must be the same in
both pictures. With --preview, the pixels of the colour inside it must be
there in both pictures and not at the same places (the drawing moved).
Prints what differs and exits 1 on a failure. Reads the PNG files through
ImageMagick's convert (as binary PPM), so no Python imaging module is needed.
"""
import argparse
import subprocess
import sys


def load(path):
    data = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                          stdout=subprocess.PIPE).stdout
    # P6 header: magic, width, height, maxval, each followed by whitespace.
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    pos += 1
    if fields[0] != b"P6" or int(fields[3]) != 255:
        sys.exit(f"{path}: not an 8-bit picture")
    return int(fields[1]), int(fields[2]), data[pos:]


def rect(text):
    v = [int(x) for x in text.split(",")]
    return v


def inside(x, y, r):
    return r[0] <= x < r[0] + r[2] and r[1] <= y < r[1] + r[3]


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("before")
    ap.add_argument("after")
    ap.add_argument("--client", type=rect, required=True)
    ap.add_argument("--size", type=rect, required=True)
    ap.add_argument("--skip", type=rect, action="append", default=[])
    ap.add_argument("--preview", type=rect)
    ap.add_argument("--colour", type=rect)
    a = ap.parse_args()
    wa, ha, pa = load(a.before)
    wb, hb, pb = load(a.after)
    if (wa, ha) != (wb, hb):
        sys.exit(f"the pictures differ in size: {wa}x{ha} and {wb}x{hb}")
    cx, cy = a.client
    cw, ch = a.size
    if cx + cw > wa or cy + ch > ha:
        sys.exit(f"the client area {cw}x{ch} at {cx},{cy} is not inside the {wa}x{ha} picture")
    outside_changed = []
    colour_before, colour_after = set(), set()
    want = bytes(a.colour) if a.colour else None
    for y in range(ch):
        row = ((cy + y) * wa + cx) * 3
        for x in range(cw):
            i = row + 3 * x
            p, q = pa[i:i + 3], pb[i:i + 3]
            if a.preview and inside(x, y, a.preview):
                if p == want:
                    colour_before.add((x, y))
                if q == want:
                    colour_after.add((x, y))
                continue
            if p != q and not any(inside(x, y, r) for r in a.skip):
                outside_changed.append((x, y))
    ok = True
    if outside_changed:
        xs = [p[0] for p in outside_changed]
        ys = [p[1] for p in outside_changed]
        print(f"{len(outside_changed)} pixels changed outside the places allowed, within "
              f"x {min(xs)}..{max(xs)}, y {min(ys)}..{max(ys)}")
        ok = False
    if a.preview:
        print(f"pixels of colour {tuple(a.colour)} in the preview: {len(colour_before)} before, "
              f"{len(colour_after)} after, {len(colour_before & colour_after)} at the same places")
        if not colour_before or not colour_after:
            print("the colour is missing from the preview")
            ok = False
        elif colour_before == colour_after:
            print("the drawing in that colour did not move")
            ok = False
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())

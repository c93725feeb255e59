#!/usr/bin/env python3
"""Checks the host's registration files as they ship: the bytes the host and
its command interpreter read.

    check_registration_files.py BUILT_DIR SOURCE_DIR

BUILT_DIR holds the built files (code page 932, CR LF), SOURCE_DIR their
UTF-8 sources (NAME.in). For each file: it decodes as code page 932 and
says exactly what its source says (no character turned into a look-alike);
every line ends in CR LF; line 1 is its REM memo; the directives are the
ones its run mode needs, each "#" within the first 10 bytes of its line,
#hc right after its #h line, #e last; the command interpreter, which jumps
over the directives with a goto, runs only plain lines that call vemora.exe
by its bare name with the mode. Exits 1 with the faults found.
"""
import re
import sys
from pathlib import Path

# What each file must ask the host for, and how it calls the program.
EXPECTED = {
    "vemora_line.bat": {"call": "vemora.exe 1", "select": "h0", "points": ["1-", "2"]},
    "vemora_polyline.bat": {"call": "vemora.exe 2", "select": "h0", "points": ["1-", "2-", "99#"]},
    "vemora_along.bat": {"call": "vemora.exe 3", "select": "h1", "prompt": True, "points": ["1"]},
    "vemora_settings.bat": {"call": "vemora.exe", "select": "h0", "points": []},
}

# Bytes the command interpreter treats specially, also where they would be
# the second byte of a double-byte character on a system with another code
# page.
SPECIAL = set(b"%^&|<>")
REM = re.compile(rb"^@?rem(\s|$)", re.IGNORECASE)


def directive(line):
    """The directive of a REM line ('#' within its first 10 bytes), else None."""
    if not REM.match(line):
        return None
    at = line.find(b"#")
    return line[at + 1:] if 0 <= at < 10 else None


def executed_lines(lines):
    """The lines the command interpreter runs: up to the first goto, then
    from its label on."""
    run = []
    i = 0
    while i < len(lines):
        line = lines[i]
        run.append((i, line))
        m = re.match(rb"^goto\s+:?(\S+)\s*$", line, re.IGNORECASE)
        if m:
            label = b":" + m.group(1).lower()
            targets = [j for j, l in enumerate(lines) if l.strip().lower() == label]
            if not targets:
                raise ValueError("goto to a missing label " + m.group(1).decode())
            i = targets[0]
            continue
        i += 1
    return run


def check(name, data, source, want):
    faults = []
    try:
        text = data.decode("cp932")
    except UnicodeDecodeError as e:
        return [f"does not decode as code page 932: {e}"]
    if text != source.replace("\n", "\r\n"):
        faults.append("differs from its source once decoded")
    if not data.endswith(b"\r\n") or b"\r" in data.replace(b"\r\n", b"") or b"\n" in data.replace(b"\r\n", b""):
        faults.append("a line does not end in CR LF")
    lines = [l[:-1] if l.endswith(b"\r") else l for l in data.split(b"\n")]
    if lines and not lines[-1]:
        lines.pop()

    memo = lines[0].decode("cp932")
    if not REM.match(lines[0]) or directive(lines[0]) is not None:
        faults.append(f"line 1 is not a REM memo: {memo}")
    elif not re.search(r"[\u3040-\u30ff\u4e00-\u9fff]", memo) or "Vemora" not in memo:
        faults.append(f"the memo says nothing in Japanese about Vemora: {memo}")

    found = []  # (line index, directive text)
    ended = False
    for i, line in enumerate(lines):
        if ended:
            break
        d = directive(line)
        if d is None:
            if REM.match(line) and b"#" in line:
                faults.append(f"line {i + 1}: a '#' beyond the 10th byte, which the host does not see")
            continue
        found.append((i, d.decode("cp932")))
        ended = d.strip().lower() == b"e"
    words = [d.split()[0].lower() if d.split() else "" for _, d in found]
    for required in ("jww", "cd"):
        if words.count(required) != 1:
            faults.append(f"#{required} appears {words.count(required)} times")
    if not words or words[-1] != "e":
        faults.append("#e is not the last directive")
    selects = [(k, w) for k, w in enumerate(words) if re.fullmatch(r"h[0-4]", w)]
    if [w for _, w in selects] != [want["select"]]:
        faults.append(f"selection {[w for _, w in selects]}, expected #{want['select']}")
    prompts = [k for k, (_, d) in enumerate(found) if d.lower().startswith("hc")]
    if want.get("prompt"):
        if len(prompts) != 1 or not selects or prompts[0] != selects[0][0] + 1 \
                or found[prompts[0]][0] != found[selects[0][0]][0] + 1:
            faults.append("#hc does not follow the #h line directly")
        elif not found[prompts[0]][1][2:].strip():
            faults.append("#hc has no prompt")
    elif prompts:
        faults.append("#hc without a range selection")
    points = []
    for _, d in found:
        m = re.match(r"^(\d+)([-#]?)(.*)$", d)
        if m:
            points.append(m.group(1) + m.group(2))
            if m.group(2) != "#" and not re.search(r"[\u3040-\u30ff\u4e00-\u9fff]", m.group(3)):
                faults.append(f"point {m.group(1)} has no prompt in Japanese")
    if points != want["points"]:
        faults.append(f"points {points}, expected {want['points']}")
    known = {"jww", "cd", "e", want["select"]}
    for _, d in found:
        w = d.split()[0].lower() if d.split() else ""
        if w not in known and not w.startswith("hc") and not re.match(r"^\d", w):
            faults.append(f"unexpected directive #{d}")

    try:
        run = executed_lines(lines)
    except ValueError as e:
        return faults + [str(e)]
    directive_lines = {i for i, _ in found}
    commands = []
    for i, line in run:
        if i in directive_lines:
            faults.append(f"line {i + 1}: the command interpreter runs a directive line")
        if SPECIAL & set(line):
            faults.append(f"line {i + 1}: a byte the command interpreter treats specially")
        if i > 0 and line.strip() and not line.startswith(b":") and not REM.match(line):
            commands.append(line.decode("cp932").strip())
    calls = [c for c in commands if c.lower().startswith("vemora")]
    if calls != [want["call"]]:
        faults.append(f"calls {calls}, expected [{want['call']!r}]")
    if commands and commands[-1] != want["call"]:
        faults.append(f"the last command is {commands[-1]!r}")
    if re.search(r"[A-Za-z]:[\\/]|\\", text):
        faults.append("holds a path")
    return faults


def main():
    built, source = Path(sys.argv[1]), Path(sys.argv[2])
    status = 0
    names = sorted(p.name for p in built.glob("*.bat"))
    if names != sorted(EXPECTED):
        print(f"FAIL: built files {names}, expected {sorted(EXPECTED)}")
        status = 1
    for name, want in EXPECTED.items():
        if not (built / name).is_file():
            continue
        faults = check(name, (built / name).read_bytes(),
                       (source / (name + ".in")).read_text(encoding="utf-8"), want)
        for f in faults:
            print(f"FAIL: {name}: {f}")
        if faults:
            status = 1
        else:
            print(f"ok: {name}")
    return status


if __name__ == "__main__":
    sys.exit(main())

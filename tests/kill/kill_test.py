#!/usr/bin/env python3
"""Kill tests: the program is killed with SIGKILL at random moments, and
what it leaves behind must always be whole.

    kill_test.py drawing  --vemora EXE [--kills N] [--seed S]
    kill_test.py settings --saver EXE  [--kills N] [--seed S]

drawing runs drawing mode ("vemora 2") on a large host file (99 indicated
points and some ten thousand entity records) with a table of ten rows, and
kills it at random moments spread over the whole run: most of them at a
moment drawn uniformly from the length of a normal run, the rest aimed at
the writing of the answer (a random moment after its new file appears),
which is short beside the reading. After each kill JWC_TEMP.TXT must be
absent or byte-equal to the complete answer, unless the kill came before
the program had taken its input at all (it was still starting): then the
input must be there untouched and nothing else written. Then the host's
input is put back and the program run once more to its end: its answer
must be complete and no other file may remain in the folder.

settings runs tests/kill/settings_saver, which saves the settings file
through the program's own settings code in a loop, alternately version A
and version B, and kills it at random moments. vemora.dat must always be
the complete A or the complete B, never missing; after one more save to
the end no other file may remain.

Each kill stops the process first (SIGSTOP), so that the files it has open
(/proc/PID/fd) and the state of the folder can be looked at while it
cannot move, tells the phase it was in from them, and then kills it with
SIGKILL: a stopped process runs nothing more, so the kill lands exactly
where it stopped.

The number of kills is --kills, or VEMORA_KILLS from the environment when
that is set (for the long run: VEMORA_KILLS=600). Prints the kills by
phase and by outcome; the exit status is 1 when any check failed. POSIX
systems with /proc only.
"""

import argparse
import collections
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time


def fail(message):
    print("FAIL: " + message, flush=True)
    return 1


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def spawn(argv):
    """Starts argv with its output discarded; the process id."""
    devnull = os.open(os.devnull, os.O_WRONLY)
    try:
        actions = [(os.POSIX_SPAWN_DUP2, devnull, 1), (os.POSIX_SPAWN_DUP2, devnull, 2)]
        return os.posix_spawn(argv[0], argv, os.environ, file_actions=actions)
    finally:
        os.close(devnull)


def open_files(pid):
    """The paths the process has open (" (deleted)" marks a removed name)."""
    return list(open_file_positions(pid))


def open_file_positions(pid):
    """{path: offset} of the files the process has open."""
    files = {}
    for fd in os.listdir("/proc/%d/fd" % pid):
        try:
            path = os.readlink("/proc/%d/fd/%s" % (pid, fd))
            with open("/proc/%d/fdinfo/%s" % (pid, fd)) as info:
                pos = next(int(line.split()[1]) for line in info if line.startswith("pos:"))
            files[path] = pos
        except (OSError, StopIteration):
            pass
    return files


def bytes_read(pid):
    """How many bytes the process has read so far, from any file."""
    with open("/proc/%d/io" % pid) as io:
        return next(int(line.split()[1]) for line in io if line.startswith("rchar:"))


def stop(pid):
    """Stops the process; True when it stopped, False when it had already
    ended (it is then reaped)."""
    os.kill(pid, signal.SIGSTOP)
    _, status = os.waitpid(pid, os.WUNTRACED)
    return os.WIFSTOPPED(status)


def kill(pid):
    os.kill(pid, signal.SIGKILL)
    os.waitpid(pid, 0)


def wait_until(deadline):
    while time.perf_counter() < deadline:
        pass


def run_to_end(argv):
    """Runs argv to its end; (exit code, standard error)."""
    r = subprocess.run(argv, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, timeout=120)
    return r.returncode, r.stderr


def median_run_time(argv, prepare, runs=5):
    times = []
    for _ in range(runs):
        prepare()
        start = time.perf_counter()
        code, _ = run_to_end(argv)
        times.append(time.perf_counter() - start)
        if code != 0:
            raise SystemExit("a normal run failed with exit code %d" % code)
    return sorted(times)[len(times) // 2]


def report(title, counts):
    print(title + ":", flush=True)
    for key, n in sorted(counts.items(), key=lambda kv: -kv[1]):
        print("  %-58s %5d" % (key, n), flush=True)


# ------------------------------------------------------------- drawing --

def host_file(entities):
    lines = ["\ufeffhk 0", "hs 1 10 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "lgn図面", "lg1", "ly2", "lc3", "lt1", "lw1"]
    for i in range(1, 100):
        lines.append("hp%d %d %d" % (i, i * 40, (i % 2) * 30 + (i % 7)))
    rng = random.Random(7)
    for _ in range(entities):
        lines.append("%.3f %.3f %.3f %.3f" % tuple(rng.uniform(-5000, 5000) for _ in range(4)))
    return ("\r\n".join(lines) + "\r\n").encode("utf-8")


def settings_file():
    def table(rows):
        use, dist, rad, paper, col, ltp, wid = zip(*rows)
        return ([""] + [str(int(u)) for u in use] + [repr(d) for d in dist] + [repr(r) for r in rad]
                + [str(int(p)) for p in paper] + [str(c) for c in col] + [str(t) for t in ltp]
                + [str(w) for w in wid])

    rows = [(True, 0.75 * i - 4.0, 0.25 * i, i % 3 == 0, i, i + 1, -1 if i % 2 else 5 * i) for i in range(1, 11)]
    off = [(False, 0.0, 0.0, False, 0, 0, -1)] * 10
    lines = ["50", "50", "1"] + table(rows)
    for _ in range(19):
        lines += table(off)
    return ("\ufeff" + "\r\n".join(lines) + "\r\n").encode("utf-8")


def drawing_phase(pid, folder, name_state, input_size):
    """Where the stopped program was, from its open files and the folder,
    and whether it had yet to begin on its input: the only moment when the
    input may stay under its name. It had not begun when its input was not
    open and it had read fewer bytes than the input holds (so it cannot have
    read it and closed it again), or when the input was open but nothing of
    it read yet."""
    host = os.path.join(folder, "JWC_TEMP.TXT")
    tmp = os.path.join(folder, ".JWC_TEMP.TXT.tmp")
    files = open_file_positions(pid)
    names = list(files)
    if any(n.startswith(tmp) for n in names):
        return "write: answer's new file open", False
    if any(n == host + " (deleted)" for n in names):
        return "read: input taken and open", False
    if host in files:
        if files[host] == 0:
            return "take: input open, name not yet removed", True
        return "read: input open, NAME STILL IN PLACE", False
    if any(n == os.path.join(folder, "vemora.dat") for n in names):
        return "settings: settings file open", False
    if name_state == "input":
        if bytes_read(pid) < input_size:
            return "start: input not yet opened", True
        return "after reading: INPUT STILL IN PLACE", False
    if name_state == "answer":
        return "end: answer in place", False
    if os.path.lexists(tmp):
        return "rename: new file closed, not yet in place", False
    return "compute: no file open", False


def step_to_the_writing(pid, free_until, host, tmp, rng):
    """Lets the program run freely until free_until, then in slices with a
    stop after each, so that it cannot run on while this process is not
    scheduled: slices of some tens of microseconds while it reads its
    input, then as short as a signal allows (a system call in progress, such
    as the write of the whole answer, still completes within one). After
    the reading each stop becomes the kill with probability 1/3000 while
    the answer's new file does not exist yet, and 1/2 once it does or the
    answer is in place. Writing and renaming take a few slices beside
    thousands for the reading and the computing: kills aimed like this land
    there far more often than uniform ones. True when the program is left
    stopped, False when it ended."""
    wait_until(free_until)
    if not stop(pid):
        return False
    taken = host + " (deleted)"
    for _ in range(200000):
        reading = any(n in (host, taken) for n in open_files(pid))
        if not reading:
            writing = os.path.lexists(tmp) or os.path.lexists(host)
            if rng.random() < (0.5 if writing else 1 / 3000):
                return True
        os.kill(pid, signal.SIGCONT)
        if reading:
            wait_until(time.perf_counter() + rng.uniform(0.00001, 0.00005))
        if not stop(pid):
            return False
    return True


def drawing(args, kills, rng):
    work = tempfile.mkdtemp(prefix="vemora-kill-")
    try:
        exe = os.path.join(work, "vemora")
        shutil.copy2(args.vemora, exe)
        host = os.path.join(work, "JWC_TEMP.TXT")
        tmp = os.path.join(work, ".JWC_TEMP.TXT.tmp")
        inp = host_file(args.entities)
        with open(os.path.join(work, "vemora.dat"), "wb") as f:
            f.write(settings_file())

        def put_input():
            with open(host, "wb") as f:
                f.write(inp)

        argv = [exe, "2"]
        put_input()
        code, err = run_to_end(argv)
        answer = read(host)
        if code != 0 or err or not answer:
            return fail("a normal run failed: exit code %d, %r" % (code, err))
        expected_entries = {"vemora", "vemora.dat", "JWC_TEMP.TXT"}
        run_time = median_run_time(argv, put_input)
        print("input %d bytes, answer %d bytes, a normal run takes %.1f ms"
              % (len(inp), len(answer), run_time * 1000), flush=True)

        uniform = collections.Counter()
        stepped = collections.Counter()
        outcomes = collections.Counter()
        failures = 0
        for k in range(kills):
            put_input()
            aimed = rng.random() < 0.3
            pid = spawn(argv)
            start = time.perf_counter()
            if aimed:
                stopped = step_to_the_writing(pid, start + rng.uniform(0.2, 0.7) * run_time, host, tmp, rng)
            else:
                wait_until(start + rng.uniform(0, run_time * 1.05))
                stopped = stop(pid)
            state_at_stop = read(host)
            name_state = ("missing" if state_at_stop is None else "input" if state_at_stop == inp
                          else "answer" if state_at_stop == answer else "other")
            before_taking = False
            if stopped:
                phase, before_taking = drawing_phase(pid, work, name_state, len(inp))
                kill(pid)
            else:
                phase = "after the end: the run had finished"
            (stepped if aimed else uniform)[phase] += 1

            after = read(host)
            if after != state_at_stop:
                failures += fail("kill %d (%s): the file changed after the process stopped" % (k, phase))
            if after is None:
                outcomes["no JWC_TEMP.TXT (nothing to draw)"] += 1
            elif after == answer:
                outcomes["the complete answer"] += 1
            elif after == inp and before_taking:
                # Killed before it had done anything: no new file either.
                if os.path.lexists(tmp):
                    failures += fail("kill %d (%s): a new file exists although the input was not taken" % (k, phase))
                outcomes["the input, untouched: killed before it was taken"] += 1
            else:
                kind = "the input" if after == inp else "%d bytes of something else" % len(after)
                failures += fail("kill %d (%s): JWC_TEMP.TXT holds %s" % (k, phase, kind))
                outcomes["WRONG: " + kind] += 1

            # The host's next exchange: a fresh input, one run to its end.
            put_input()
            code, err = run_to_end(argv)
            entries = set(os.listdir(work))
            if code != 0 or err or read(host) != answer:
                failures += fail("kill %d: the next run did not answer completely (exit %d, %r)" % (k, code, err))
            if entries != expected_entries:
                failures += fail("kill %d (%s): after the next run the folder holds %s"
                                 % (k, phase, sorted(entries - expected_entries)))
        print("%d kills, seed %d" % (kills, args.seed), flush=True)
        report("phases of the %d kills at a moment uniform over the run" % sum(uniform.values()), uniform)
        report("phases of the %d kills stepped towards the writing" % sum(stepped.values()), stepped)
        report("what JWC_TEMP.TXT was after the kill", outcomes)
        print("stray files after the next normal run: %s" % ("none" if failures == 0 else "see failures"))
        return 1 if failures else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


# ------------------------------------------------------------ settings --

def settings(args, kills, rng):
    work = tempfile.mkdtemp(prefix="vemora-kill-")
    try:
        dat = os.path.join(work, "vemora.dat")
        tmp = os.path.join(work, ".vemora.dat.tmp")
        versions = {}
        for count, name in ((1, "A"), (2, "B")):
            code, err = run_to_end([args.saver, dat, str(count)])
            if code != 0:
                return fail("the saver failed: exit code %d, %r" % (code, err))
            versions[read(dat)] = name
        if len(versions) != 2:
            return fail("versions A and B are the same")
        a_bytes = next(b for b, n in versions.items() if n == "A")
        ten_saves = median_run_time([args.saver, dat, "10"], lambda: None, runs=3)
        print("settings file %d bytes, ten saves take %.1f ms" % (len(a_bytes), ten_saves * 1000), flush=True)

        phases = collections.Counter()
        outcomes = collections.Counter()
        failures = 0
        for k in range(kills):
            pid = spawn([args.saver, dat, "0"])
            wait_until(time.perf_counter() + rng.uniform(0, ten_saves * 1.05))
            if not stop(pid):
                failures += fail("kill %d: the saver ended by itself" % k)
                continue
            names = open_files(pid)
            if any(n.startswith(tmp) for n in names):
                phase = "write: the new file open (writing or forcing it to disk)"
            elif any(n == work for n in names):
                phase = "sync: forcing the folder's entry to disk"
            elif os.path.lexists(tmp):
                phase = "rename: the new file closed, not yet in place"
            else:
                phase = "other: building the lines, between saves"
            at_stop = read(dat)
            kill(pid)
            after = read(dat)
            phases[phase] += 1
            if after != at_stop:
                failures += fail("kill %d (%s): the file changed after the process stopped" % (k, phase))
            if after in versions:
                outcomes["complete version " + versions[after]] += 1
            else:
                what = "missing" if after is None else "%d bytes of neither version" % len(after)
                outcomes["WRONG: " + what] += 1
                failures += fail("kill %d (%s): vemora.dat is %s" % (k, phase, what))
            code, err = run_to_end([args.saver, dat, "1"])
            entries = set(os.listdir(work))
            if code != 0 or read(dat) != a_bytes:
                failures += fail("kill %d: the next save failed (exit %d, %r)" % (k, code, err))
            if entries != {"vemora.dat"}:
                failures += fail("kill %d (%s): after the next save the folder holds %s"
                                 % (k, phase, sorted(entries - {"vemora.dat"})))
        print("%d kills, seed %d" % (kills, args.seed), flush=True)
        report("phases (kills stopped in each)", phases)
        report("what vemora.dat was after the kill", outcomes)
        print("stray files after the next save: %s" % ("none" if failures == 0 else "see failures"))
        return 1 if failures else 0
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="what", required=True)
    d = sub.add_parser("drawing")
    d.add_argument("--vemora", required=True)
    d.add_argument("--entities", type=int, default=100000, help="entity records in the host file")
    s = sub.add_parser("settings")
    s.add_argument("--saver", required=True)
    for p in (d, s):
        p.add_argument("--kills", type=int, default=40)
        p.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    kills = int(os.environ.get("VEMORA_KILLS", args.kills))
    rng = random.Random(args.seed)
    return drawing(args, kills, rng) if args.what == "drawing" else settings(args, kills, rng)


if __name__ == "__main__":
    sys.exit(main())

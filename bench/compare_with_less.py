#!/usr/bin/env python3
"""quire against less on the same seven-bank text, in pseudo-terminals of 80x25 and 80x50.

Measures, over --runs runs of each program (interleaved, each size in turn), as median,
min and max:
  - the time from start to the first full screen, and to the exit when the reader quits
    as soon as that screen is there;
  - the bytes written to the terminal for the first screen, one page down, one line down
    (the mean of LINE_STEPS steps) and the jump to the end;
  - the latency of a page down and of a line down (the median of LINE_STEPS steps): from
    the key written to the last byte of the answer read;
  - the CPU time the program used for the same page down and line down (from
    /proc/PID/schedstat). less erases its prompt with a write of its own as soon as a key
    comes, before it works out the rest, so the reading side wakes while it works: its
    latency is less than its CPU time would give a program that writes once;
  - the peak resident memory of the process (VmHWM), on the run that quits at once and
    on the run that has paged, scrolled and gone to the end of the book;
  - at rest for IDLE_S seconds, the wake-ups (voluntary context switches, from
    /proc/PID/status) and the CPU time used: in the text view, in quire's section menu
    (on the default build's guide, which opens in it) and at a question (quire's "Text to
    find", less's search prompt); all runs of a size rest side by side.
and prints the ratios quire/less of the medians beside the goals.

Both readers start through openpty and posix_spawn, so neither pays for a forked Python.

By default it writes the book with tools/make_big_book.py, binds it into quire-book in a
build directory of its own (build/bench-book) and reads the same text with less. Give
--quire (and --text) to measure a quire executable that is already built: it must carry
the text that --text holds. Python 3 standard library only.

    python3 bench/compare_with_less.py [--runs 20] [--sizes 25,50] [--quire BIN --text FILE]
                                       [--menu-quire BIN]

The terminal type is BENCH_TERM (default xterm-256color).
"""

import argparse
import os
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import termios
import fcntl
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ROWS, COLUMNS = 25, 80  # ROWS: the size being measured
# How long a reader rests for the wake-ups and CPU figures.
IDLE_S = 5.0
# Output counts as finished once the terminal has been quiet this long.
QUIET_S = 0.1
# Line steps measured per run.
LINE_STEPS = 10
# The last line of the text each reader shows after its first page: quire has a bar above
# and below and its page keeps the window's last line in view, less has a prompt line
# below and pages by its whole window. quire first scrolls by the difference, not counted,
# so that every measured step brings the same line of the text into view in both (the
# steps check it).
def after_page(name):
    return {"quire": 2 * (ROWS - 2) - 1, "less": 2 * (ROWS - 1)}[name]
# No step may take longer than this.
STEP_TIMEOUT_S = 20.0


class Program:
    """How to start one reader, how to tell its first screen, and its keys."""

    def __init__(self, name, argv, env, ready, keys, workdir=None, text=None, rests=None):
        self.name = name
        self.text = text  # the lines of the text the program shows
        self.argv = argv
        self.env = env
        self.ready = ready  # bytes that the first full screen ends with
        self.keys = keys  # page, line, end, quit
        self.workdir = workdir  # emptied before each run, all but the program
        self.rests = rests or {}  # place of rest: the keys that lead there


class Child:
    """A program on the slave side of a fresh pseudo-terminal of ROWS x COLUMNS, in a
    session of its own with the terminal as its controlling terminal."""

    def __init__(self, program):
        master, slave = os.openpty()
        fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
        # Opened by name after setsid, the terminal becomes the controlling one.
        actions = [(os.POSIX_SPAWN_OPEN, 0, os.ttyname(slave), os.O_RDWR, 0),
                   (os.POSIX_SPAWN_DUP2, 0, 1), (os.POSIX_SPAWN_DUP2, 0, 2)]
        self.start = time.monotonic()
        try:
            self.pid = os.posix_spawn(program.argv[0], program.argv, program.env,
                                      file_actions=actions, setsid=True)
        finally:
            os.close(slave)
        self.fd = master
        self.output = bytearray()
        self.eof = False
        self.status = None
        self.last_read = self.start  # when the last bytes came

    def _read(self, timeout):
        if self.eof:
            return False
        ready, _, _ = select.select([self.fd], [], [], timeout)
        if not ready:
            return False
        try:
            data = os.read(self.fd, 65536)
        except OSError:  # EIO: the child closed its side
            data = b""
        if not data:
            self.eof = True
            return False
        self.last_read = time.monotonic()
        self.output += data
        return True

    def until(self, marker, since):
        """Reads until marker appears after offset since; the time it appeared."""
        deadline = time.monotonic() + STEP_TIMEOUT_S
        while self.output.find(marker, since) < 0:
            if self.eof or time.monotonic() > deadline:
                raise RuntimeError("no %r from the program; it wrote %r"
                                   % (marker, bytes(self.output[-400:])))
            self._read(deadline - time.monotonic())
        return time.monotonic()

    def quiet(self):
        """Reads until nothing has come for QUIET_S; the bytes read since the call."""
        before = len(self.output)
        deadline = time.monotonic() + STEP_TIMEOUT_S
        while time.monotonic() < deadline and self._read(QUIET_S):
            pass
        return len(self.output) - before

    def peak_rss_kb(self):
        """The peak resident memory of the program so far. wait4's figure would also count
        the forked Python before the exec, so it is read from the process itself."""
        with open("/proc/%d/status" % self.pid) as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
        raise RuntimeError("no VmHWM for the program")

    def cpu_s(self):
        """The CPU time the program has used so far, to the nanosecond."""
        with open("/proc/%d/schedstat" % self.pid) as stat:
            return int(stat.read().split()[0]) / 1e9

    def send(self, keys):
        self.sent = time.monotonic()
        os.write(self.fd, keys)

    def answer(self, keys):
        """Sends keys and reads the answer; its bytes and the seconds from the keys to the
        last byte of it."""
        self.send(keys)
        count = self.quiet()
        return count, (self.last_read - self.sent if count else 0.0)

    def rest_counters(self):
        """Voluntary context switches and CPU seconds so far."""
        switches = None
        with open("/proc/%d/status" % self.pid) as status:
            for line in status:
                if line.startswith("voluntary_ctxt_switches:"):
                    switches = int(line.split()[1])
        with open("/proc/%d/stat" % self.pid) as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        cpu = (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")
        return switches, cpu

    def finish(self):
        """Reads to the end and reaps the child; the time it was reaped."""
        deadline = time.monotonic() + STEP_TIMEOUT_S
        while not self.eof and time.monotonic() < deadline:
            self._read(deadline - time.monotonic())
        _, self.status = os.waitpid(self.pid, 0)
        done = time.monotonic()
        os.close(self.fd)
        if not os.WIFEXITED(self.status) or os.WEXITSTATUS(self.status) != 0:
            raise RuntimeError("the program ended with status %d" % self.status)
        return done

    def kill(self):
        try:
            os.kill(self.pid, signal.SIGKILL)
            os.waitpid(self.pid, 0)
        except OSError:
            pass


def clean_workdir(program):
    """Removes what a run left beside the program (its resume file), so every run starts
    as the first one."""
    if not program.workdir:
        return
    keep = os.path.basename(program.argv[0])
    for entry in os.listdir(program.workdir):
        if entry != keep:
            path = os.path.join(program.workdir, entry)
            if os.path.isdir(path):
                shutil.rmtree(path)
            else:
                os.unlink(path)


def quick_run(program):
    """Start, first screen, quit at once."""
    clean_workdir(program)
    child = Child(program)
    try:
        first = child.until(program.ready, 0) - child.start
        rss = child.peak_rss_kb()
        child.send(program.keys["quit"])
        done = child.finish() - child.start
    except BaseException:
        child.kill()
        raise
    return {"first_s": first, "quit_s": done, "rss_first_kb": rss}


def paging_run(program):
    """Start, then one page down, LINE_STEPS lines down and the end, counting bytes; quit."""
    clean_workdir(program)
    child = Child(program)
    try:
        child.until(program.ready, 0)
        first = len(child.output) + child.quiet()
        out = {"first_bytes": first}
        cpu = child.cpu_s()
        out["page_bytes"], out["page_s"] = child.answer(program.keys["page"])
        out["page_cpu_s"] = child.cpu_s() - cpu
        shown = after_page(program.name)
        for _ in range(max(after_page("quire"), after_page("less")) - shown):
            child.answer(program.keys["line"])
            shown += 1
        lines = 0
        waits, cpus = [], []
        for step in range(LINE_STEPS):
            since = len(child.output)
            cpu = child.cpu_s()
            count, wait = child.answer(program.keys["line"])
            cpus.append(child.cpu_s() - cpu)
            lines += count
            waits.append(wait)
            expected = program.text[shown + step].encode()
            if expected.strip() and expected not in child.output[since:]:
                raise RuntimeError("%s did not bring line %d into view: %r"
                                   % (program.name, shown + step + 1, expected))
        out["line_bytes"] = lines / LINE_STEPS
        out["line_s"] = statistics.median(waits)
        out["line_cpu_s"] = statistics.median(cpus)
        child.send(program.keys["end"])
        out["end_bytes"] = child.quiet()
        out["rss_end_kb"] = child.peak_rss_kb()
        child.send(program.keys["quit"])
        child.finish()
    except BaseException:
        child.kill()
        raise
    return out


def rest_runs(programs, place, runs):
    """Brings runs copies of each program to place and lets them all rest IDLE_S seconds
    side by side; per program, a list of {wakeups, idle_cpu_ms}."""
    children = []
    results = {p.name: [] for p in programs}
    try:
        for i in range(runs):
            for p in programs:
                if place not in p.rests:
                    continue
                # Each copy in a directory of its own, so their resume files stay apart.
                argv = list(p.argv)
                if p.workdir:
                    copy = os.path.join(p.workdir, "rest-%s-%d" % (place, i))
                    os.makedirs(copy, exist_ok=True)
                    shutil.copy2(argv[0], copy)
                    argv[0] = os.path.join(copy, os.path.basename(argv[0]))
                prog = Program(p.name, argv, p.env, p.ready, p.keys, text=p.text)
                child = Child(prog)
                children.append((p, child))
                child.until(p.ready, 0)
                child.quiet()
                for key in p.rests[place]:
                    child.answer(key)
        before = [c.rest_counters() for _, c in children]
        time.sleep(IDLE_S)
        for (p, c), (switches, cpu) in zip(children, before):
            switches_after, cpu_after = c.rest_counters()
            results[p.name].append({"wakeups": switches_after - switches,
                                    "idle_cpu_ms": (cpu_after - cpu) * 1000})
    finally:
        for _, c in children:
            c.kill()
            os.close(c.fd)
    return results


def host_env(extra):
    env = {
        "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
        "HOME": os.environ.get("HOME", "/"),
        "TERM": os.environ.get("BENCH_TERM", "xterm-256color"),
        "LANG": "C.UTF-8",
        "LC_ALL": "C.UTF-8",
    }
    env.update(extra)
    return env


def build_quire_book(book):
    """Binds book into quire-book in build/bench-book; the executable's path."""
    build = os.path.join(ROOT, "build", "bench-book")
    subprocess.run(["cmake", "-S", ROOT, "-B", build, "-G", "Ninja",
                    "-DCMAKE_BUILD_TYPE=RelWithDebInfo", "-DQUIRE_TESTS=OFF",
                    "-DQUIRE_BENCH=OFF", "-DQUIRE_BOOK_SOURCE=" + book],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", build, "--target", "quire-book"], check=True,
                   stdout=subprocess.DEVNULL)
    for place in (os.path.join(build, "quire-book"), os.path.join(build, "book", "quire-book")):
        if os.path.exists(place):
            return place
    raise RuntimeError("the build made no quire-book")


def summary(values):
    return statistics.median(values), min(values), max(values)


ROWS_SHOWN = [
    # key, label, unit, goal for quire/less (None: no goal)
    ("first_s", "start to first screen", "ms", None),
    ("quit_s", "start, first screen, quit", "ms", 1.0),
    ("first_bytes", "bytes: first screen", "B", 1.0),
    ("page_bytes", "bytes: one page down", "B", 1.0),
    ("line_bytes", "bytes: one line down (mean)", "B", 1.0),
    ("end_bytes", "bytes: to the end", "B", None),
    ("page_s", "latency: page down", "ms", 1.0),
    ("line_s", "latency: line down (median)", "ms", 1.0),
    ("page_cpu_s", "CPU: page down", "us", None),
    ("line_cpu_s", "CPU: line down (median)", "us", None),
    ("rss_first_kb", "peak RSS, quit at once", "KiB", 1.0),
    ("rss_end_kb", "peak RSS, after the end", "KiB", 1.0),
]
REST_PLACES = [("text", "text view"), ("menu", "section menu"), ("question", "a question")]
# At most this many wake-ups in IDLE_S seconds at rest, for quire.
REST_GOAL = 5


def fmt(value, unit):
    if unit == "us":
        return "%.0f" % (value * 1e6)
    if unit == "ms":
        return "%.2f" % (value * 1000) if value < 0.01 else "%.1f" % (value * 1000)
    return "%d" % value if value == int(value) else "%.1f" % value


def cell(values, unit):
    med, lo, hi = summary(values)
    return med, "%s %s [%s..%s]" % (fmt(med, unit), unit, fmt(lo, unit), fmt(hi, unit))


def show(results, rests, names, runs):
    print("\n%d runs each, %dx%d pseudo-terminal, TERM=%s; median [min..max]"
          % (runs, COLUMNS, ROWS, host_env({})["TERM"]))
    head = "%-30s" % "" + "".join("%-30s" % n for n in names) + "%-8s%s" % ("ratio", "goal")
    print(head)
    print("-" * len(head))
    for key, label, unit, goal in ROWS_SHOWN:
        cells, medians = [], []
        for name in names:
            med, text = cell([r[key] for r in results[name]], unit)
            medians.append(med)
            cells.append(text)
        ratio = medians[0] / medians[1] if medians[1] else float("inf")
        verdict = ""
        if goal is not None:
            verdict = "<= %.1f %s" % (goal, "met" if ratio <= goal else "MISSED")
        print("%-30s" % label + "".join("%-30s" % c for c in cells) + "%-8.2f%s"
              % (ratio, verdict))
    for place, label in REST_PLACES:
        for key, what, unit in (("wakeups", "wake-ups", ""), ("idle_cpu_ms", "CPU ms", "")):
            cells = []
            quire_median = None
            for name in names:
                values = [r[key] for r in rests[place].get(name, [])]
                if not values:
                    cells.append("-")
                    continue
                med, text = cell(values, unit)
                if name == "quire":
                    quire_median = med
                cells.append(text.replace("  [", " ["))
            verdict = ""
            if key == "wakeups" and quire_median is not None:
                verdict = "<= %d in %gs %s" % (REST_GOAL, IDLE_S,
                                              "met" if quire_median <= REST_GOAL else "MISSED")
            print("%-30s" % ("at rest, %s: %s" % (label, what)) +
                  "".join("%-30s" % c for c in cells) + "%-8s%s" % ("", verdict))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--quire", help="a quire executable carrying the text of --text")
    parser.add_argument("--text", help="the plain text that --quire carries")
    parser.add_argument("--less", default=shutil.which("less") or "/usr/bin/less")
    parser.add_argument("--sizes", default="25,50", help="terminal heights, comma-separated")
    parser.add_argument("--menu-quire", default=os.path.join(ROOT, "build", "default", "quire"),
                        help="a quire whose book has a section menu, for the rest in it")
    args = parser.parse_args()
    sizes = [int(n) for n in args.sizes.split(",")]
    if bool(args.quire) != bool(args.text):
        parser.error("--quire and --text go together")

    scratch = tempfile.mkdtemp(prefix="quire-bench-")
    try:
        if args.quire:
            quire_bin, text = os.path.abspath(args.quire), os.path.abspath(args.text)
        else:
            book = os.path.join(ROOT, "build", "bench-book", "seven-banks.book")
            text = os.path.join(ROOT, "build", "bench-book", "seven-banks.txt")
            os.makedirs(os.path.dirname(book), exist_ok=True)
            subprocess.run([sys.executable, os.path.join(ROOT, "tools", "make_big_book.py"),
                            book, text], check=True)
            quire_bin = build_quire_book(book)
        # quire writes its resume file beside itself: run a copy in a directory of its own.
        quire_dir = os.path.join(scratch, "quire")
        os.makedirs(quire_dir)
        shutil.copy2(quire_bin, quire_dir)
        less_text = os.path.join(scratch, "seven-banks.txt")
        shutil.copyfile(text, less_text)
        with open(text, encoding="utf-8") as f:
            text_lines = f.read().split("\n")

        quire_keys = {"page": b"\x1b[6~", "line": b"\x1b[B", "end": b"\x1b[F", "quit": b"q"}
        quire = Program(
            "quire", [os.path.join(quire_dir, os.path.basename(quire_bin))],
            host_env({}), b"<Q>uit", quire_keys, workdir=quire_dir, text=text_lines,
            rests={"text": [], "question": [b"f"]})
        # less names its file in the first prompt; no history file, no options from outside.
        less = Program(
            "less", [args.less, less_text],
            host_env({"LESSHISTFILE": "-", "LESS": "", "LESSOPEN": "", "LESSCLOSE": ""}),
            b"seven-banks.txt",
            {"page": b" ", "line": b"j", "end": b"G", "quit": b"q"}, text=text_lines,
            rests={"text": [], "question": [b"/"]})
        programs = [quire, less]
        rest_programs = list(programs)
        if os.path.exists(args.menu_quire):
            menu_dir = os.path.join(scratch, "menu")
            os.makedirs(menu_dir)
            shutil.copy2(args.menu_quire, menu_dir)
            rest_programs.append(Program(
                "quire", [os.path.join(menu_dir, os.path.basename(args.menu_quire))],
                host_env({}), b"quit", quire_keys, workdir=menu_dir, rests={"menu": []}))

        global ROWS
        results = {size: {p.name: [] for p in programs} for size in sizes}
        for p in programs:  # one run each first, so the files are in the page cache
            quick_run(p)
        for i in range(args.runs):
            for size in sizes:
                ROWS = size
                for p in programs:
                    r = quick_run(p)
                    r.update(paging_run(p))
                    results[size][p.name].append(r)
            sys.stderr.write("\rrun %d of %d" % (i + 1, args.runs))
        sys.stderr.write("\n")
        rests = {}
        for size in sizes:
            ROWS = size
            rests[size] = {}
            for place, _ in REST_PLACES:
                rests[size][place] = rest_runs(rest_programs, place, args.runs)
        for size in sizes:
            ROWS = size
            show(results[size], rests[size], [p.name for p in programs], args.runs)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())

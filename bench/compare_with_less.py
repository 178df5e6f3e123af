#!/usr/bin/env python3
"""quire against less on the same seven-bank text, each in an 80x25 pseudo-terminal.

Measures, over --runs runs of each program (interleaved), as median, min and max:
  - the time from start to the first full screen, and to the exit when the reader quits
    as soon as that screen is there;
  - the bytes written to the terminal for the first screen, one page down, one line down
    (the mean of LINE_STEPS steps) and the jump to the end;
  - the peak resident memory of the process (VmHWM), on the run that quits at once and
    on the run that has paged, scrolled and gone to the end of the book.
and prints the ratios quire/less of the medians beside the goals.

By default it writes the book with tools/make_big_book.py, binds it into quire-book in a
build directory of its own (build/bench-book) and reads the same text with less. Give
--quire (and --text) to measure a quire executable that is already built: it must carry
the text that --text holds. Python 3 standard library only.

    python3 bench/compare_with_less.py [--runs 20] [--quire BIN --text FILE]
"""

import argparse
import os
import pty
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
ROWS, COLUMNS = 25, 80
# Output counts as finished once the terminal has been quiet this long.
QUIET_S = 0.1
# Line steps measured per run.
LINE_STEPS = 10
# The last line of the text each reader shows after its first page: quire has a bar above
# and below and its page keeps the window's last line in view, less has a prompt line
# below and pages by its whole window. quire first scrolls by the difference, not counted,
# so that every measured step brings the same line of the text into view in both (the
# steps check it).
AFTER_PAGE = {"quire": 2 * (ROWS - 2) - 1, "less": 2 * (ROWS - 1)}
# No step may take longer than this.
STEP_TIMEOUT_S = 20.0


class Program:
    """How to start one reader, how to tell its first screen, and its keys."""

    def __init__(self, name, argv, env, ready, keys, workdir=None, text=None):
        self.name = name
        self.text = text  # the lines of the text the program shows
        self.argv = argv
        self.env = env
        self.ready = ready  # bytes that the first full screen ends with
        self.keys = keys  # page, line, end, quit
        self.workdir = workdir


class Child:
    """A program on the master side of a fresh pseudo-terminal of ROWS x COLUMNS."""

    def __init__(self, program):
        self.start = time.monotonic()
        pid, fd = pty.fork()
        if pid == 0:
            try:
                fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", ROWS, COLUMNS, 0, 0))
                if program.workdir:
                    os.chdir(program.workdir)
                os.execve(program.argv[0], program.argv, program.env)
            finally:
                os._exit(127)
        self.pid, self.fd = pid, fd
        self.output = bytearray()
        self.eof = False
        self.status = None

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

    def send(self, keys):
        os.write(self.fd, keys)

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
        child.send(program.keys["page"])
        out["page_bytes"] = child.quiet()
        shown = AFTER_PAGE[program.name]
        for _ in range(max(AFTER_PAGE.values()) - shown):
            child.send(program.keys["line"])
            child.quiet()
            shown += 1
        lines = 0
        for step in range(LINE_STEPS):
            since = len(child.output)
            child.send(program.keys["line"])
            lines += child.quiet()
            expected = program.text[shown + step].encode()
            if expected.strip() and expected not in child.output[since:]:
                raise RuntimeError("%s did not bring line %d into view: %r"
                                   % (program.name, shown + step + 1, expected))
        out["line_bytes"] = lines / LINE_STEPS
        child.send(program.keys["end"])
        out["end_bytes"] = child.quiet()
        out["rss_end_kb"] = child.peak_rss_kb()
        child.send(program.keys["quit"])
        child.finish()
    except BaseException:
        child.kill()
        raise
    return out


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
    ("first_bytes", "bytes: first screen", "B", None),
    ("page_bytes", "bytes: one page down", "B", 1.0),
    ("line_bytes", "bytes: one line down (mean)", "B", 1.0),
    ("end_bytes", "bytes: to the end", "B", None),
    ("rss_first_kb", "peak RSS, quit at once", "KiB", 1.3),
    ("rss_end_kb", "peak RSS, after the end", "KiB", 1.3),
]


def show(results, names, runs):
    def fmt(value, unit):
        if unit == "ms":
            return "%.1f" % (value * 1000)
        return "%d" % value if value == int(value) else "%.1f" % value

    print("\n%d runs each, %dx%d pseudo-terminal, TERM=%s; median [min..max]"
          % (runs, COLUMNS, ROWS, host_env({})["TERM"]))
    head = "%-28s" % "" + "".join("%-26s" % n for n in names) + "%-8s%s" % ("ratio", "goal")
    print(head)
    print("-" * len(head))
    for key, label, unit, goal in ROWS_SHOWN:
        cells = []
        medians = []
        for name in names:
            med, lo, hi = summary([r[key] for r in results[name]])
            medians.append(med)
            cells.append("%s %s [%s..%s]" % (fmt(med, unit), unit, fmt(lo, unit), fmt(hi, unit)))
        ratio = medians[0] / medians[1] if medians[1] else float("inf")
        verdict = ""
        if goal is not None:
            verdict = "<= %.1f %s" % (goal, "met" if ratio <= goal else "MISSED")
        print("%-28s" % label + "".join("%-26s" % c for c in cells) + "%-8.2f%s"
              % (ratio, verdict))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=20)
    parser.add_argument("--quire", help="a quire executable carrying the text of --text")
    parser.add_argument("--text", help="the plain text that --quire carries")
    parser.add_argument("--less", default=shutil.which("less") or "/usr/bin/less")
    args = parser.parse_args()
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

        quire = Program(
            "quire", [os.path.join(quire_dir, os.path.basename(quire_bin))],
            host_env({}), b"<Q>uit",
            {"page": b"\x1b[6~", "line": b"\x1b[B", "end": b"\x1b[F", "quit": b"q"},
            workdir=quire_dir, text=text_lines)
        # less names its file in the first prompt; no history file, no options from outside.
        less = Program(
            "less", [args.less, less_text],
            host_env({"LESSHISTFILE": "-", "LESS": "", "LESSOPEN": "", "LESSCLOSE": ""}),
            b"seven-banks.txt",
            {"page": b" ", "line": b"j", "end": b"G", "quit": b"q"}, text=text_lines)

        programs = [quire, less]
        results = {p.name: [] for p in programs}
        for p in programs:  # one run each first, so the files are in the page cache
            quick_run(p)
        for i in range(args.runs):
            for p in programs:
                r = quick_run(p)
                r.update(paging_run(p))
                results[p.name].append(r)
            sys.stderr.write("\rrun %d of %d" % (i + 1, args.runs))
        sys.stderr.write("\n")
        show(results, [p.name for p in programs], args.runs)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())

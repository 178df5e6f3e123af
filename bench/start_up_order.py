#!/usr/bin/env python3
"""Writes app/start_up_order.txt: the functions a reader runs in the session that
bench/compare_with_less.py measures (start, first screen, a page, some lines, the end,
quit), one symbol a line, for the linker to lay side by side.

The kernel maps a program's code 64 KiB at a time around each page it runs, so a few
hundred functions strewn across a megabyte of C library, terminfo and reader code make
nearly all of it resident; gathered in one place they take a fraction. The session runs
under valgrind's callgrind, which records every instruction run; the C library's string
functions are chosen by processor at start, so every variant of one that ran is listed.

A key comes after a rest long enough for the processor to have let go of the reader's
code and of its page table entries, so each page of code a key runs costs a walk of the
tables: the functions a line step runs come first, then those of a page, of the rest of
the session, and of the start, each part dumped on its own.
A stale list costs time, never correctness: run this again after large changes.

    python3 bench/start_up_order.py [--quire BIN] [--out FILE]
"""

import argparse
import bisect
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import compare_with_less as bench

HEADER = """\
# The functions a reader runs from start to quit, which the readers' link lays side by side
# so that the pages of code it never runs stay out of memory, those a key runs first.
# Written by bench/start_up_order.py; a symbol that no longer exists is passed over.
"""

# The processor-specific variants of one C library function: __memset_avx2_unaligned_erms.
VARIANT = re.compile(r"^(__\w+?)_(sse2|sse4_1|sse4_2|ssse3|avx|avx2|evex|avx512)")


def run_session(binary, profile):
    """Runs the measured session on a copy of binary under callgrind, writing profile."""
    workdir = tempfile.mkdtemp(prefix="quire-order-")
    try:
        shutil.copy2(binary, workdir)
        exe = os.path.join(workdir, os.path.basename(binary))
        argv = [shutil.which("valgrind"), "--tool=callgrind", "--dump-instr=yes",
                "--callgrind-out-file=" + profile, exe]
        program = bench.Program(
            "quire", argv, bench.host_env({}), b"<Q>uit",
            {"page": b"\x1b[6~", "line": b"\x1b[B", "end": b"\x1b[F", "quit": b"q"},
            workdir=workdir)
        child = bench.Child(program)
        dumps = 0

        def dump():
            nonlocal dumps
            subprocess.run(["callgrind_control", "--dump", str(child.pid)], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            dumps += 1
            deadline = time.monotonic() + bench.STEP_TIMEOUT_S
            while not os.path.exists("%s.%d" % (profile, dumps)):
                if time.monotonic() > deadline:
                    raise RuntimeError("callgrind wrote no part %d" % dumps)
                time.sleep(0.05)

        try:
            child.until(program.ready, 0)
            child.quiet()
            dump()  # part 1: the start
            child.send(program.keys["page"])
            child.quiet()
            dump()  # part 2: a page
            for _ in range(bench.LINE_STEPS):
                child.send(program.keys["line"])
                child.quiet()
            dump()  # part 3: the lines
            child.send(program.keys["end"])
            child.quiet()
            child.send(program.keys["quit"])
            child.finish()  # the rest goes to the profile itself
        except BaseException:
            child.kill()
            raise
    finally:
        shutil.rmtree(workdir, ignore_errors=True)


def instruction_addresses(profile):
    """Every instruction address in a callgrind profile written with --dump-instr=yes."""
    addresses = set()
    at = 0
    position = re.compile(r"^(0x[0-9a-f]+|[+-][0-9]+|\*)\s")
    with open(profile) as lines:
        for line in lines:
            m = position.match(line)
            if not m:
                continue
            token = m.group(1)
            if token.startswith("0x"):
                at = int(token, 16)
            elif token != "*":
                at += int(token)
            addresses.add(at)
    return addresses


def function_symbols(binary):
    """(start, size, name) of the binary's functions, by start."""
    listing = subprocess.run(["nm", "-S", "--defined-only", binary], check=True,
                             capture_output=True, text=True).stdout
    symbols = []
    for line in listing.splitlines():
        fields = line.split()
        if len(fields) == 4 and fields[2] in "tTwWiI":
            symbols.append((int(fields[0], 16), int(fields[1], 16), fields[3]))
    symbols.sort()
    return symbols


def functions_run(addresses, symbols):
    starts = [s[0] for s in symbols]
    names = set()
    for address in addresses:
        i = bisect.bisect_right(starts, address) - 1
        if i >= 0 and address < symbols[i][0] + symbols[i][1]:
            names.add(symbols[i][2])
    every = {s[2] for s in symbols}
    for name in list(names):
        m = VARIANT.match(name)
        if m:
            names.update(n for n in every if VARIANT.match(n) and
                         VARIANT.match(n).group(1) == m.group(1))
    return names


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--quire", help="a reader executable (default: build/bench-book's)")
    parser.add_argument("--out", default=os.path.join(bench.ROOT, "app", "start_up_order.txt"))
    args = parser.parse_args()
    if not shutil.which("valgrind"):
        parser.error("valgrind is needed")

    binary = args.quire
    if not binary:
        book = os.path.join(bench.ROOT, "build", "bench-book", "seven-banks.book")
        text = os.path.join(bench.ROOT, "build", "bench-book", "seven-banks.txt")
        os.makedirs(os.path.dirname(book), exist_ok=True)
        subprocess.run([sys.executable, os.path.join(bench.ROOT, "tools", "make_big_book.py"),
                        book, text], check=True)
        binary = bench.build_quire_book(book)
    binary = os.path.abspath(binary)

    with tempfile.TemporaryDirectory(prefix="quire-profile-") as scratch:
        profile = os.path.join(scratch, "callgrind.out")
        run_session(binary, profile)
        symbols = function_symbols(binary)
        # The lines, the page, the rest, the start.
        parts = [profile + ".3", profile + ".2", profile, profile + ".1"]
        order = []
        for part in parts:
            names = functions_run(instruction_addresses(part), symbols)
            order += sorted(names - set(order))
    if not order:
        raise RuntimeError("the profile names no function of " + binary)
    with open(args.out, "w") as out:
        out.write(HEADER)
        out.writelines(name + "\n" for name in order)
    print("%d functions written to %s" % (len(order), args.out))
    return 0


if __name__ == "__main__":
    sys.exit(main())

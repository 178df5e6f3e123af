#!/usr/bin/env python3
"""Writes a book source that fills all seven text banks, and the same text as plain text.

The book has no sections (so no menu), no markup and phrases off, so every line is stored
as written and the plain text file holds exactly what the viewer shows. The text is made
from a fixed seed: the same call always writes the same bytes.

    tools/make_big_book.py BOOK [TEXT]
"""

import random
import sys

BANK_BYTES = 64512
BANKS = 7
# Whole lines fill a bank, so each bank may lose up to one line's length at its end; keep
# this much of each bank free so the writer never runs out of banks.
BANK_SLACK = 120
MAX_LINE = 78

WORDS = (
    "the of and a to in is was that for it with as his on be at by had not are but from or "
    "have an they which one you were her all she there would their we him been has when who "
    "will more no if out so said what up its about into than them can only other new some "
    "could time these two may then do first any my now such like our over man me even most "
    "made after also did many before must through back years where much your way well down "
    "should because each just those people how too little state good very make world still "
    "own see men work long get here between both life being under never day same another "
    "know while last might us great old year off come since against go came right used take "
    "three lighthouse keeper harbour tide lamp ledger shore fog ship lantern window rope "
    "evening morning winter summer letter station island bay rock light signal watch"
).split()


def make_lines(rng):
    """Lines of the book, filling BANKS banks less the slack."""
    budget = BANKS * (BANK_BYTES - BANK_SLACK)
    lines = []
    used = 0
    paragraph = 0
    while True:
        if paragraph == 0:
            line = ""
            paragraph = rng.randint(3, 12)
        else:
            paragraph -= 1
            width = rng.randint(30, MAX_LINE) if paragraph else rng.randint(8, 50)
            words = []
            length = 0
            while True:
                w = rng.choice(WORDS)
                if length + len(w) + (1 if words else 0) > width:
                    break
                words.append(w)
                length += len(w) + (1 if len(words) > 1 else 0)
            line = " ".join(words)
            line = line[0].upper() + line[1:] + ("." if paragraph == 0 else "")
        if used + len(line) + 1 > budget:
            return lines
        lines.append(line)
        used += len(line) + 1


def main(argv):
    if len(argv) not in (2, 3):
        sys.stderr.write(__doc__)
        return 2
    lines = make_lines(random.Random(1701))
    with open(argv[1], "w", encoding="utf-8", newline="\n") as book:
        book.write("@# Seven banks of plain text, for benchmarks and key storms.\n")
        book.write("@title Seven banks\n")
        book.write("@phrases off\n")
        for line in lines:
            book.write(line + "\n")
    if len(argv) == 3:
        with open(argv[2], "w", encoding="ascii", newline="\n") as text:
            for line in lines:
                text.write(line + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

#!/usr/bin/python3
"""Which pages of a running program's own file are resident, by ELF section, and whose code the
resident text pages hold.

Reads /proc/PID/pagemap for every mapping of the program file (root, or the process's own user
with the pagemap readable), so that a page counts as resident exactly when the process maps it,
as /proc/PID/smaps counts it. The kernel maps the pages around each one a fault reads in
(fault-around), so code spread over the file shows as whole 64 KiB windows.

    sudo scripts/measure-program-pages.py $(pgrep -n tavlo-app) --owners 30
"""
import argparse
import bisect
import collections
import os
import re
import struct
import subprocess

PAGE = os.sysconf("SC_PAGE_SIZE")


def resident_pages(pid, program):
    """The program's resident pages, as offsets from its load address."""
    mappings = []
    with open("/proc/%d/maps" % pid) as maps:
        for line in maps:
            fields = line.split()
            if len(fields) >= 6 and fields[5] == program:
                low, high = (int(value, 16) for value in fields[0].split("-"))
                mappings.append((low, high, int(fields[2], 16)))
    load = min(low - offset for low, _, offset in mappings)
    present = set()
    with open("/proc/%d/pagemap" % pid, "rb") as pagemap:
        for low, high, _ in mappings:
            pagemap.seek(low // PAGE * 8)
            entries = pagemap.read((high - low) // PAGE * 8)
            for index in range((high - low) // PAGE):
                if struct.unpack_from("<Q", entries, index * 8)[0] >> 63:
                    present.add(low - load + index * PAGE)
    return present


def sections(program):
    found = []
    listing = subprocess.run(["readelf", "-SW", program], capture_output=True, text=True, check=True).stdout
    for line in listing.splitlines():
        match = re.match(r"\s*\[\s*\d+\]\s+(\S+)\s+\S+\s+([0-9a-f]+)\s+[0-9a-f]+\s+([0-9a-f]+)", line)
        if match and int(match.group(2), 16):
            found.append((match.group(1), int(match.group(2), 16), int(match.group(3), 16)))
    return found


def owners(program, text, present, count):
    """The classes and namespaces whose functions lie in the resident text pages, by pages."""
    symbols = []
    listing = subprocess.run(["nm", "-C", "--defined-only", "-S", program], capture_output=True, text=True, check=True).stdout
    for line in listing.splitlines():
        fields = line.split(" ", 3)
        if len(fields) == 4 and fields[2] in "tTwW":
            symbols.append((int(fields[0], 16), int(fields[1], 16), fields[3].split("(")[0].rsplit("::", 1)[0][:70]))
    symbols.sort()
    starts = [symbol[0] for symbol in symbols]
    pages = collections.Counter()
    for page in present:
        if not text[1] <= page < text[1] + text[2]:
            continue
        names = set()
        index = bisect.bisect_left(starts, page + PAGE) - 1
        while index >= 0 and symbols[index][0] + symbols[index][1] > page:
            names.add(symbols[index][2])
            index -= 1
        pages.update(names)
    return pages.most_common(count)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("pid", type=int)
    parser.add_argument("--owners", type=int, default=0, help="list this many owners of resident code pages")
    arguments = parser.parse_args()
    program = os.readlink("/proc/%d/exe" % arguments.pid)
    present = resident_pages(arguments.pid, program)
    print("%s: %d resident pages, %.1f MiB" % (program, len(present), len(present) * PAGE / 2**20))
    found = sections(program)
    for name, address, size in found:
        spanned = range(address // PAGE * PAGE, address + size, PAGE)
        if len(spanned) > 2:
            resident = sum(1 for page in spanned if page in present)
            print("  %-20s %6d of %6d pages (%.1f of %.1f MiB)" % (name, resident, len(spanned), resident * PAGE / 2**20,
                                                                   len(spanned) * PAGE / 2**20))
    text = [section for section in found if section[0] == ".text"]
    if arguments.owners and text:
        print("resident code pages by owner (a page counts for every owner with code in it):")
        for name, pages in owners(program, text[0], present, arguments.owners):
            print("  %5d  %s" % (pages, name))


if __name__ == "__main__":
    main()

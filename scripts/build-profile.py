#!/usr/bin/env python3
"""Where a build folder's compile time went, read from what Ninja kept of its last build.

    scripts/build-profile.py build/test [--top 25]

Prints the sum of every step's duration (about the build's CPU time when the build did not run
more jobs than cores), the slowest compile and link steps, the targets that cost most, and the
project headers that cost most: each header's lines times the number of translation units that
parse it, from Ninja's dependency log. Run it after a cold build (`rm -rf build/test`, then
`make test` or `cmake --build build/test`); after an incremental build it sees only what was
rebuilt. For the CPU time of the whole build as the kernel counts it, wrap the build in
`/usr/bin/time -f '%U user %S system %e wall'`.

Last, the wall time of each suite in the folder's last ctest run (Testing/Temporary/LastTest.log),
longest first, and the slowest GoogleTest cases of that run with the suite (or shard) that ran
them; where no run left that log, the averages ctest keeps in CTestCostData.txt.
"""

import argparse
import collections
import os
import re
import subprocess
import sys


def read_ninja_log(build_dir):
    """The last run of every output: {output: seconds}."""
    steps = {}
    with open(os.path.join(build_dir, ".ninja_log"), encoding="utf-8") as log:
        for line in log:
            if line.startswith("#"):
                continue
            fields = line.rstrip("\n").split("\t")
            if len(fields) != 5:
                continue
            start_ms, end_ms, _, output, _ = fields
            steps[output] = (int(end_ms) - int(start_ms)) / 1000.0
    return steps


TARGET_OF_OBJECT = re.compile(r"CMakeFiles/([^/]+)\.dir/")


def target_of(output):
    match = TARGET_OF_OBJECT.search(output)
    if match:
        return match.group(1)
    return os.path.basename(output)


def is_compile(output):
    return output.endswith(".o") or output.endswith(".gch")


LIBRARY_GROUPS = [
    ("Qt", "/qt6/"),
    ("GoogleTest and GoogleMock", "/gtest/"),
    ("GoogleTest and GoogleMock", "/gmock/"),
    ("C++ standard library", "/usr/include/c++/"),
    ("C++ standard library", "/usr/include/x86_64-linux-gnu/c++/"),
]


def library_group(path):
    for name, marker in LIBRARY_GROUPS:
        if marker in path:
            return name
    return "other libraries and C headers"


def header_costs(build_dir):
    """{header: (lines, translation units)} for every header, from Ninja's deps log."""
    listing = subprocess.run(["ninja", "-C", build_dir, "-t", "deps"], capture_output=True, text=True, check=True).stdout
    users = collections.Counter()
    for line in listing.splitlines():
        if line.startswith("    "):
            users[os.path.normpath(os.path.join(build_dir, line.strip()))] += 1
    costs = {}
    for header, count in users.items():
        try:
            with open(header, encoding="utf-8", errors="replace") as text:
                costs[header] = (sum(1 for _ in text), count)
        except OSError:
            continue
    return costs


def source_root_of(build_dir):
    with open(os.path.join(build_dir, "CMakeCache.txt"), encoding="utf-8") as cache:
        for line in cache:
            if line.startswith("CMAKE_HOME_DIRECTORY:"):
                return line.split("=", 1)[1].strip()
    sys.exit(f"{build_dir} is not a CMake build folder")


TEST_NAME = re.compile(r"^\d+/\d+ Test: (.+)$")
TEST_TIME = re.compile(r"^Test time = +([0-9.]+) sec$")
# GoogleTest's line at the end of each case: "[       OK ] Suite.Case (1234 ms)".
CASE_TIME = re.compile(r"^\[ +(OK|FAILED|SKIPPED) +\] (\S+) \((\d+) ms\)$")


def suite_times(build_dir):
    """(source, [(suite, seconds, outcome)], [(case, seconds, suite)]) of the last ctest run, or
    the suites of ctest's running averages and no cases."""
    temporary = os.path.join(build_dir, "Testing", "Temporary")
    last_test = os.path.join(temporary, "LastTest.log")
    if os.path.exists(last_test):
        suites = []
        cases = []
        name = seconds = None
        with open(last_test, encoding="utf-8", errors="replace") as log:
            for line in log:
                line = line.rstrip("\n")
                match = TEST_NAME.match(line)
                if match:
                    name, seconds = match.group(1), None
                    continue
                match = CASE_TIME.match(line)
                if match and name is not None:
                    cases.append((match.group(2), int(match.group(3)) / 1000.0, name))
                    continue
                match = TEST_TIME.match(line)
                if match and name is not None:
                    seconds = float(match.group(1))
                    continue
                if name is not None and seconds is not None and line.startswith(("Test Pass", "Test Fail")):
                    suites.append((name, seconds, "passed" if line.startswith("Test Pass") else "failed"))
                    name = seconds = None
        return last_test, suites, cases
    cost_data = os.path.join(temporary, "CTestCostData.txt")
    if os.path.exists(cost_data):
        suites = []
        with open(cost_data, encoding="utf-8") as costs:
            for line in costs:
                if line.startswith("---"):
                    break  # the names of the tests that failed last follow
                fields = line.split()
                if len(fields) == 3:
                    suites.append((fields[0], float(fields[2]), f"average of {fields[1]} runs"))
        return cost_data, suites, []
    return None, [], []


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("build_dir")
    parser.add_argument("--top", type=int, default=25)
    arguments = parser.parse_args()
    build_dir = os.path.abspath(arguments.build_dir)
    source_root = source_root_of(build_dir)

    steps = read_ninja_log(build_dir)
    if not steps:
        sys.exit(f"{build_dir}/.ninja_log holds no steps: build there first")
    compiles = {output: seconds for output, seconds in steps.items() if is_compile(output)}
    links = {output: seconds for output, seconds in steps.items() if not is_compile(output)}
    total = sum(steps.values())
    print(f"steps: {len(steps)} ({len(compiles)} compiles), summed duration {total / 60:.1f} min "
          f"(compiles {sum(compiles.values()) / 60:.1f}, links and other steps {sum(links.values()) / 60:.1f})")

    print(f"\nslowest compiles (s):")
    for output, seconds in sorted(compiles.items(), key=lambda item: -item[1])[:arguments.top]:
        print(f"  {seconds:7.1f}  {output}")

    print(f"\nslowest other steps (s):")
    for output, seconds in sorted(links.items(), key=lambda item: -item[1])[:10]:
        print(f"  {seconds:7.1f}  {output}")

    per_target = collections.defaultdict(lambda: [0.0, 0])
    for output, seconds in compiles.items():
        entry = per_target[target_of(output)]
        entry[0] += seconds
        entry[1] += 1
    print(f"\ntargets by compile time (min, files, s per file):")
    for target, (seconds, files) in sorted(per_target.items(), key=lambda item: -item[1][0])[:arguments.top]:
        print(f"  {seconds / 60:6.1f}  {files:4d}  {seconds / files:5.1f}  {target}")

    costs = header_costs(build_dir)
    own = {header: cost for header, cost in costs.items() if header.startswith(source_root + os.sep)}
    groups = collections.Counter()
    for header, (lines, count) in costs.items():
        groups["this project" if header in own else library_group(header)] += lines * count
    print(f"\nheader lines parsed in all, by origin (millions):")
    for group, lines in groups.most_common():
        print(f"  {lines / 1e6:8.1f}  {group}")

    print(f"\nlibrary headers by lines parsed (lines x translation units):")
    others = {header: cost for header, cost in costs.items() if header not in own}
    for header, (lines, count) in sorted(others.items(), key=lambda item: -item[1][0] * item[1][1])[:arguments.top]:
        print(f"  {lines * count:9d}  {lines:5d} x {count:4d}  {header}")

    print(f"\nproject headers by lines parsed (lines x translation units):")
    for header, (lines, count) in sorted(own.items(), key=lambda item: -item[1][0] * item[1][1])[:arguments.top]:
        print(f"  {lines * count:9d}  {lines:5d} x {count:4d}  {os.path.relpath(header, source_root)}")

    source, suites, cases = suite_times(build_dir)
    if not suites:
        print(f"\nsuites: no ctest run in {build_dir} yet")
        return
    print(f"\nsuites by wall time (s), {len(suites)} in all, summed {sum(seconds for _, seconds, _ in suites) / 60:.1f} min, "
          f"from {os.path.relpath(source, build_dir)}:")
    for name, seconds, outcome in sorted(suites, key=lambda suite: -suite[1]):
        print(f"  {seconds:7.1f}  {name}  ({outcome})")
    if cases:
        print(f"\nslowest cases (s), of {len(cases)}:")
        for case, seconds, suite in sorted(cases, key=lambda case: -case[1])[:arguments.top]:
            print(f"  {seconds:7.1f}  {case}  ({suite})")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""What a person needs from a test run, read from ctest's JUnit file.

   tools/test_summary.py RESULTS.xml SECONDS LOG RERUN

On a pass: how many tests ran, how long it took, and each skipped test with its reason. On a
failure: each failing test's whole output first, then the same summary and the command (RERUN,
with NAME for the test) that runs one of them again. LOG is the full log the summary names.
Exits 0 when nothing failed.
"""
import sys
import xml.etree.ElementTree as ET

# The statuses ctest gives a test that did not pass and was not skipped.
FAILED = {"fail", "failed", "error"}


def duration(seconds):
    seconds = round(seconds)
    minutes, seconds = divmod(seconds, 60)
    return f"{minutes} min {seconds} s" if minutes else f"{seconds} s"


def skip_reason(output):
    """GoogleTest says "file:line: Skipped" and the reason on the next line."""
    lines = output.splitlines()
    for i, line in enumerate(lines):
        if line.endswith(": Skipped") and i + 1 < len(lines) and lines[i + 1].strip():
            return lines[i + 1].strip()
    return "no reason given"


def plural(n, word):
    return f"{n} {word}" if n == 1 else f"{n} {word}s"


def main(results, seconds, log, rerun):
    try:
        cases = ET.parse(results).getroot().iter("testcase")
    except (OSError, ET.ParseError) as e:
        print(f"The tests left no results to read ({e}); the full log is {log}")
        return 1
    passed, skipped, failed = [], [], []
    for case in cases:
        name, output = case.get("name", "?"), case.findtext("system-out") or ""
        if case.find("skipped") is not None or case.get("status") == "notrun":
            skipped.append((name, skip_reason(output)))
        elif case.get("status") in FAILED or case.find("failure") is not None:
            failed.append((name, case.get("time", "?"), output))
        else:
            passed.append(name)
    for name, time, output in failed:
        print(f"==== FAILED: {name} ({float(time):.1f} s) ====")
        print(output.rstrip("\n"))
        print(f"==== end of {name} ====\n")
    ran = len(passed) + len(failed)
    took = duration(float(seconds))
    if failed:
        print(f"{len(failed)} of {plural(ran, 'test')} failed, in {took}:")
        for name, _, _ in failed:
            print(f"  {name}")
    elif ran:
        print(f"All {plural(ran, 'test')} passed, in {took}.")
    else:
        print(f"No test ran, in {took}.")
    if skipped:
        print(f"{plural(len(skipped), 'test')} skipped:")
        for name, reason in skipped:
            print(f"  {name}: {reason}")
    if failed:
        print("Run one again (its whole output on the console):")
        print(f"  {rerun.replace('NAME', failed[0][0])}")
    print(f"The full log: {log}")
    return 1 if failed or not ran else 0


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))

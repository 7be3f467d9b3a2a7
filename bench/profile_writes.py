#!/usr/bin/env python3
"""What the browser's profile costs an SD card: the bytes that the browser
Velmora started writes to storage per hour of rotation (a 5-second cycle
over the harness's pages), on the kept profile and on a temporary one, run
side by side; and the size of the kept profile after 1,000 switches (at a
1-second cycle, to be done sooner).

Bytes written are the kernel's write_bytes (pages dirtied for storage,
less nothing: cancelled_write_bytes, of files removed before they reached
the disk, is printed apart) summed over Velmora and every process of its
browser; a reaped helper's count goes to the process that reaped it. A run
shorter than an hour (--minutes) is scaled to one, and says so.

Goal: the kept profile writes no more than 1.2 times what a temporary one
does, and stays under 100 MB after 1,000 switches. Exits non-zero when the
goal is missed. Needs an X display with a tray (scripts/with-display.sh).

    profile_writes.py [--minutes 60] [--size-switches 1000] [--only writes|size]
"""

import argparse
import os
import sys
import time

from velmora_harness import DEFAULT_PROGRAM, VelmoraRun

PAGES = 10
FIRST_SWITCH_SECONDS = 120
MAX_WRITE_RATIO = 1.2
MAX_PROFILE_BYTES = 100 * 1000 * 1000


def written_bytes(run):
    """Bytes written and cancelled so far by Velmora and its browser."""
    written = cancelled = 0
    for pid in [run.pid()] + run.browser_tree():
        try:
            with open(f"/proc/{pid}/io") as io:
                fields = dict(line.split(": ") for line in io.read().splitlines())
        except OSError:
            continue
        written += int(fields["write_bytes"])
        cancelled += int(fields["cancelled_write_bytes"])
    return written, cancelled


def folder_bytes(folder):
    """The space the files below `folder` take on the disk."""
    total = 0
    for root, _, files in os.walk(folder):
        for name in files:
            try:
                total += os.lstat(os.path.join(root, name)).st_blocks * 512
            except OSError:
                pass
    return total


def wait_for_switches(run, count, seconds):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline and run.process.poll() is None:
        if len(run.page_paths()) >= count:
            return True
        time.sleep(0.5)
    return False


def measure_writes(minutes, program):
    runs = {
        "kept": VelmoraRun(PAGES, cycle_seconds=5, start_after=PAGES, program=program),
        "temporary": VelmoraRun(PAGES, cycle_seconds=5, start_after=PAGES, program=program,
                                environment={"VELMORA_BROWSER_PROFILE": "temporary"}),
    }
    try:
        for name, run in runs.items():
            if not wait_for_switches(run, 1, FIRST_SWITCH_SECONDS):
                raise SystemExit(f"error: the {name} run showed no page")
        # From the first page on: the profile's first making is not rotation.
        start = {name: (written_bytes(run), len(run.page_paths())) for name, run in runs.items()}
        began = time.monotonic()
        while time.monotonic() - began < minutes * 60:
            time.sleep(1)
        hours = (time.monotonic() - began) / 3600
        rates = {}
        for name, run in runs.items():
            (written, cancelled), switches = written_bytes(run), len(run.page_paths())
            rate = (written - start[name][0][0]) / hours
            rates[name] = rate
            print(f"{name}: {switches - start[name][1]} switches in {hours * 60:.1f} min; "
                  f"written {rate / 1e6:.1f} MB per hour (cancelled "
                  f"{(cancelled - start[name][0][1]) / hours / 1e6:.1f} MB per hour)", flush=True)
        if minutes < 60:
            print(f"note: measured over {minutes} minutes and scaled to an hour")
        ratio = rates["kept"] / rates["temporary"] if rates["temporary"] else float("inf")
        print(f"kept / temporary: {ratio:.2f} (goal <= {MAX_WRITE_RATIO})")
        return ratio <= MAX_WRITE_RATIO
    finally:
        for run in runs.values():
            run.close()


def measure_size(switches, program):
    with VelmoraRun(PAGES, cycle_seconds=1, start_after=PAGES, program=program) as run:
        if not wait_for_switches(run, switches, FIRST_SWITCH_SECONDS + switches * 2):
            print(f"error: only {len(run.page_paths())} of {switches} switches", file=sys.stderr)
            return False
        size = folder_bytes(run.kept_profile)
        print(f"kept profile after {len(run.page_paths())} switches: {size / 1e6:.1f} MB "
              f"(goal < {MAX_PROFILE_BYTES / 1e6:.0f})", flush=True)
        return size < MAX_PROFILE_BYTES


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--minutes", type=float, default=60)
    parser.add_argument("--size-switches", type=int, default=1000)
    parser.add_argument("--only", choices=("writes", "size"))
    parser.add_argument("--program", default=DEFAULT_PROGRAM)
    options = parser.parse_args()
    passed = True
    if options.only != "size":
        passed = measure_writes(options.minutes, options.program) and passed
    if options.only != "writes":
        passed = measure_size(options.size_switches, options.program) and passed
    print("passed" if passed else "FAILED")
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())

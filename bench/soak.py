#!/usr/bin/env python3
"""Soak run: Velmora with a 1-second cycle against a loopback server for a
number of page switches.

Reports the switches the server saw against those expected, Velmora's
resident memory and open descriptors after the first switch and at the
end. Exits non-zero when a switch was lost, memory grew by 5 MB or more, or
descriptors grew (with --switches-only, only when a switch was lost). Needs an X display with a tray (scripts/with-display.sh).
"""

import argparse
import sys

from velmora_harness import (DEFAULT_PROGRAM, VelmoraRun, open_descriptors, resident_kib,
                             wait_until)

PAGES = 10
MAX_GROWTH_KIB = 5 * 1024


def lost_switches(paths, pages):
    """Switches missing from the rotation: each request must show the page
    after the one before it."""
    lost = 0
    for before, after in zip(paths, paths[1:]):
        lost += (pages.index(after) - pages.index(before) - 1) % len(pages)
    return lost


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--switches", type=int, default=2000)
    parser.add_argument("--program", default=DEFAULT_PROGRAM)
    parser.add_argument("--switches-only", action="store_true",
                        help="judge only lost switches (the test suite's short run)")
    options = parser.parse_args()

    # Starting after the last favorite makes the first switch show page 1.
    with VelmoraRun(PAGES, cycle_seconds=1, start_after=PAGES, program=options.program) as run:
        if not wait_until(lambda: len(run.page_paths()) >= 1, 120):
            print("error: no page switch within 120 s", file=sys.stderr)
            return 1
        start_rss, start_fds = resident_kib(run.pid()), open_descriptors(run.pid())
        first = run.server.log.pages()[0][0]
        wait_until(lambda: len(run.page_paths()) >= options.switches,
                   options.switches * 1.5 + 60)
        end_rss, end_fds = resident_kib(run.pid()), open_descriptors(run.pid())
        times = [moment for moment, path in run.server.log.pages() if path in run.paths]
        paths = run.page_paths()[:options.switches]
        expected = round(times[len(paths) - 1] - first) + 1
        lost = lost_switches(paths, run.paths) + (0 if paths[0] == run.paths[0] else 1)

    growth = end_rss - start_rss
    print(f"switches seen {len(paths)} of {options.switches} asked; "
          f"expected by the clock {expected}; lost {lost}")
    print(f"resident memory {start_rss} KiB -> {end_rss} KiB (growth {growth} KiB)")
    print(f"open descriptors {start_fds} -> {end_fds}")
    failed = len(paths) < options.switches or lost > 0
    if not options.switches_only:
        failed = failed or growth >= MAX_GROWTH_KIB or end_fds > start_fds
    print("FAILED" if failed else "passed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

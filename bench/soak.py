#!/usr/bin/env python3
"""Soak run: Velmora with a cycle of --seconds (1 by default) against a
loopback server for a number of page switches.

Every 500 switches (and after the first) prints Velmora's resident memory
and open descriptors, and those of the browser it started (its whole
process tree: the sum over its processes). At the end reports the switches
the server saw against those expected.

Goal: Velmora grows less than 256 KiB per 1,000 switches after the first
500, its descriptors do not grow after the first 500, and no switch is
lost. Exits non-zero when the goal is missed (with --switches-only, only
when a switch was lost). Memory growth is judged on runs of 1,000 switches
or more. Needs an X display with a tray (scripts/with-display.sh).
"""

import argparse
import sys
import time

from velmora_harness import (DEFAULT_PROGRAM, VelmoraRun, open_descriptors,
                             proportional_kib, resident_kib)

PAGES = 10
SAMPLE_EVERY = 500
# Memory taken while warming up (caches, the allocator's arenas) is not a leak:
# growth is measured from this switch on.
WARM_UP = 500
MAX_GROWTH_KIB_PER_1000 = 256
FIRST_SWITCH_SECONDS = 120


def lost_switches(paths, pages):
    """Switches missing from the rotation: each request must show the page
    after the one before it."""
    lost = 0
    for before, after in zip(paths, paths[1:]):
        lost += (pages.index(after) - pages.index(before) - 1) % len(pages)
    return lost


def tree_figures(pids):
    """Summed resident and proportional memory (KiB) and descriptors of
    processes, skipping any that ended while being read."""
    rss = pss = fds = 0
    for pid in pids:
        try:
            rss += resident_kib(pid)
            pss += proportional_kib(pid)
            fds += open_descriptors(pid)
        except OSError:
            pass
    return rss, pss, fds


class Sample:
    def __init__(self, switches, run):
        self.switches = switches
        self.rss = resident_kib(run.pid())
        self.fds = open_descriptors(run.pid())
        browsers = run.browser_tree()
        self.browser_processes = len(browsers)
        self.browser_rss, self.browser_pss, self.browser_fds = tree_figures(browsers)

    def line(self):
        return (f"{self.switches:>6}  {self.rss:>8}  {self.fds:>4}  "
                f"{self.browser_processes:>5}  {self.browser_rss:>9}  {self.browser_pss:>9}  "
                f"{self.browser_fds:>5}")


HEADER = ("switch  velmora  velmora  browser browser   browser    browser\n"
          "          RSS KiB  fds   procs   RSS KiB    PSS KiB     fds")


def sample_points(switches):
    points = list(range(SAMPLE_EVERY, switches + 1, SAMPLE_EVERY))
    if not points or points[-1] != switches:
        points.append(switches)
    return points


def growth_per_1000(samples):
    """Velmora's growth per 1,000 switches from the warm-up mark to the last
    sample, or None when the run is too short to say."""
    warm = next((s for s in samples if s.switches == WARM_UP), None)
    last = samples[-1]
    if warm is None or last.switches - WARM_UP < 500:
        return None, warm
    return (last.rss - warm.rss) * 1000 / (last.switches - WARM_UP), warm


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--switches", type=int, default=3000)
    parser.add_argument("--program", default=DEFAULT_PROGRAM)
    parser.add_argument("--switches-only", action="store_true",
                        help="judge only lost switches (the test suite's short run)")
    parser.add_argument("--seconds", type=int, default=1,
                        help="seconds per page (1 by default; a 1-second cycle leaves no "
                             "tick between switches to preload the next page in)")
    parser.add_argument("--switch", choices=["preload", "navigate"], default="preload",
                        help="the switch's road, as VELMORA_SWITCH names it")
    options = parser.parse_args()

    samples = []
    # Starting after the last favorite makes the first switch show page 1.
    with VelmoraRun(PAGES, cycle_seconds=options.seconds, start_after=PAGES,
                    program=options.program,
                    environment={"VELMORA_SWITCH": options.switch}) as run:
        print(HEADER, flush=True)
        # A switch that is late by more than a cycle or two ends the wait
        # with fewer switches than asked, which the verdict counts as lost.
        deadline = (time.monotonic() + FIRST_SWITCH_SECONDS
                    + options.switches * options.seconds * 1.5)
        points = [1] + sample_points(options.switches)
        while points and time.monotonic() < deadline and run.process.poll() is None:
            if len(run.page_paths()) >= points[0]:
                samples.append(Sample(points.pop(0), run))
                print(samples[-1].line(), flush=True)
            else:
                time.sleep(0.1)
        if not samples:
            print(f"error: no page switch within {FIRST_SWITCH_SECONDS} s", file=sys.stderr)
            return 1
        ended = run.process.poll()
        times = [moment for moment, path in run.server.log.pages() if path in run.paths]
        paths = run.page_paths()[:options.switches]

    expected = round((times[len(paths) - 1] - times[0]) / options.seconds) + 1
    lost = (lost_switches(paths, run.paths) + (0 if paths[0] == run.paths[0] else 1)
            + options.switches - len(paths))
    print(f"switches seen {len(paths)} of {options.switches} asked; "
          f"expected by the clock {expected}; lost {lost}")
    if ended is not None:
        print(f"Velmora ended early with status {ended}")

    failed = lost > 0 or ended is not None
    growth, warm = growth_per_1000(samples)
    last = samples[-1]
    if growth is None:
        print(f"memory growth not judged: fewer than {WARM_UP + 500} switches")
    else:
        print(f"Velmora resident memory {warm.rss} KiB at switch {WARM_UP} -> {last.rss} KiB "
              f"at switch {last.switches}: {growth:.0f} KiB per 1,000 switches "
              f"(goal < {MAX_GROWTH_KIB_PER_1000})")
        print(f"Velmora descriptors {warm.fds} at switch {WARM_UP} -> {last.fds}")
        print(f"browser resident memory (sum) {warm.browser_rss} KiB -> {last.browser_rss} KiB, "
              f"proportional {warm.browser_pss} KiB -> {last.browser_pss} KiB, "
              f"descriptors {warm.browser_fds} -> {last.browser_fds}")
        if not options.switches_only:
            failed = failed or growth >= MAX_GROWTH_KIB_PER_1000 or last.fds > warm.fds
    print("FAILED" if failed else "passed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())

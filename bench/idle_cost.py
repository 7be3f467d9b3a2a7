#!/usr/bin/env python3
"""Idle cost: Velmora's CPU time over 60 ticks of a 120-second cycle, as a
share of the wall time. Goal: under 0.5 %. Needs an X display with a tray
(scripts/with-display.sh).
"""

import argparse
import sys
import time

from velmora_harness import DEFAULT_PROGRAM, VelmoraRun, process_cpu_seconds, wait_until

GOAL_PERCENT = 0.5


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--ticks", type=int, default=60)
    parser.add_argument("--program", default=DEFAULT_PROGRAM)
    options = parser.parse_args()

    with VelmoraRun(pages=3, cycle_seconds=120, start_after=3, program=options.program) as run:
        # The load sequence is over once the browser has been started.
        if not wait_until(lambda: run.browsers(), 60):
            print("error: no browser within 60 s", file=sys.stderr)
            return 1
        wait_until(lambda: False, 5)
        cpu_before, wall_before = process_cpu_seconds(run.pid()), time.monotonic()
        wait_until(lambda: run.process.poll() is not None, options.ticks)
        cpu_after, wall_after = process_cpu_seconds(run.pid()), time.monotonic()

    cpu, wall = cpu_after - cpu_before, wall_after - wall_before
    percent = 100 * cpu / wall
    print(f"CPU {cpu:.3f} s over {wall:.1f} s wall: {percent:.3f} % (goal < {GOAL_PERCENT} %)")
    return 0 if percent < GOAL_PERCENT else 1


if __name__ == "__main__":
    sys.exit(main())

// Switch latency: the switching tick, from the timer event to the end of
// the page switch, with the navigation command handed to the browser
// automation seam (a recording fake) on the way. The core is wired as the
// program wires it (wireCore) over a FakePlatform, so the rest of the tick
// (activation, the pointer sweep) runs on fakes too. Goal: median < 2 ms.

#include <benchmark/benchmark.h>

#include "support/monitor_rig.h"

namespace {

void switchingTick(benchmark::State& state) {
    velmora::test::MonitorRig rig;
    rig.givenFavorites(static_cast<int>(state.range(0)));
    rig.load(1, 1);  // one second a page: every tick switches
    for (auto _ : state) {
        rig.tick();
        state.PauseTiming();
        // The fakes remember every call; forget them outside the measurement.
        rig.log.clear();
        rig.input.moves.clear();
        rig.shell.calls.clear();
        rig.browser().addresses.clear();
        state.ResumeTiming();
    }
}

BENCHMARK(switchingTick)
    ->Arg(10)
    ->Arg(10000)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

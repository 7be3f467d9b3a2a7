// One pointer sweep (one read, 201 moves, one flush) through the pointer
// sweep and the X11 backend, beside a bare XWarpPointer loop doing the same
// on its own connection. Run it on an X display (scripts/with-display.sh).

#include <X11/Xlib.h>
#include <benchmark/benchmark.h>

#include "platform/x11/x11_user_input.h"
#include "pointer/pointer_sweep.h"
#include "support/fake_monitor_window.h"

namespace {

void BM_BareWarpLoop(benchmark::State& state) {
    Display* display = XOpenDisplay(nullptr);
    const Window root = DefaultRootWindow(display);
    for (auto _ : state) {
        Window unusedWindow;
        int x = 0;
        int y = 0;
        int unused;
        unsigned int buttons;
        XQueryPointer(display, root, &unusedWindow, &unusedWindow, &x, &y, &unused, &unused,
                      &buttons);
        for (int i = 0; i <= 200; ++i) {
            XWarpPointer(display, None, root, 0, 0, 0, 0, 600 - i, 400 + i);
        }
        XFlush(display);
        // Back to the start, outside the measured burst.
        state.PauseTiming();
        XWarpPointer(display, None, root, 0, 0, 0, 0, 600, 400);
        XSync(display, False);
        state.ResumeTiming();
    }
    XCloseDisplay(display);
}

void BM_Sweep(benchmark::State& state) {
    velmora::fake::CallLog log;
    velmora::fake::FakeMonitorWindow window(log);
    window.setOuterSize({100000, 100000});
    velmora::x11::X11UserInput input;
    velmora::PointerSweep sweep(input, window);
    for (auto _ : state) {
        sweep.sweep();
        state.PauseTiming();
        input.movePointer(600, 400);
        input.pointerPlace();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_BareWarpLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Sweep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

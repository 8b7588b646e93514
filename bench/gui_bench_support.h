// What the benchmarks of the windowed program share: the platform layer started on the offscreen
// platform with a settings store of the run's own, a stand-in main window, and the program's
// message loop run until nothing is left to do.
#pragma once

#include "platform/platform.h"

// A top-level window that stands for the main window.
HWND make_bench_frame();

// Delivers what is queued through the program's own message loop, where key presses become
// characters, until nothing is left to do.
void deliver_queued_input();

// The resident memory of this process now, in kilobytes, after handing back what was freed.
long resident_kb();

// The main of a windowed benchmark program: the layer first, then the benchmarks.
int run_gui_benchmarks(int argc, char** argv);

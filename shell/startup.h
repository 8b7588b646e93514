// The program's start: the platform first, then the single-instance rule, the main window, the
// start-up file and the message loop.
#pragma once

#include "platform/platform.h"

// argv[1], when given, is a calculation file to open. Returns the exit code: 0 after a normal
// end or when another copy was brought forward, 1 when no main window could be made.
int run_tallimo(int& argc, char** argv);
// Runs the loop until the main window has ended it: the accelerators (sent to the main window),
// Enter and Escape in the current pane, then the usual translation and dispatch.
int run_message_loop(HACCEL accelerators);

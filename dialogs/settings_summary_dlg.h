// The settings summary of a simple calculation: a read-only full-screen dialog that says in words
// how the calculation is computed.
#pragma once

#include "platform/platform.h"

struct SimpleCalc;

// Runs the dialog over owner with the summary of calc in the running language; returns when the
// user presses OK.
void show_settings_summary(HWND owner, const SimpleCalc& calc);

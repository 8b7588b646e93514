// The entry of the platform's and the program's tests: the layer is started once, on whatever platform the environment
// names (offscreen under CTest), before any test makes a window.
#include "platform/platform.h"
#include "platform/window/window_test_hooks.h"

#include <QtGlobal>

#include <gtest/gtest.h>

// Under the leak checker: fontconfig keeps its caches to the end of the process on purpose.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

int main(int argc, char** argv) {
    static int qt_argc = argc;
    // Test discovery at build time runs the binary without the tests' environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    platform_initialize(qt_argc, argv);
    // Synthetic taps deliver their release only after the press is handled, so a held pen
    // cannot be told from a tap here; tests that want the gesture use the right button.
    window_test_hooks::set_hold_gesture(false);
    return RUN_ALL_TESTS();
}

// The entry of the platform's and the program's tests: the layer is started once, on whatever platform the environment
// names (offscreen under CTest), before any test makes a window.
#include "platform/platform.h"
#include "platform/window/window_test_hooks.h"

#include <QtGlobal>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Under the leak checker: fontconfig keeps its caches to the end of the process on purpose.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }

int main(int argc, char** argv) {
    static int qt_argc = argc;
    // Test discovery at build time runs the binary without the tests' environment.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Each test process has a runtime folder of its own, as a desktop session has: the tests run
    // side by side, and one must never find another's windows through the other-copies channel
    // (FindWindowW asks the other copies too). The programs a test starts share its folder.
    std::string runtime = (std::filesystem::temp_directory_path() / "tallimo-test-runtime-XXXXXX").string();
    const bool own_runtime = mkdtemp(runtime.data()) != nullptr;
    if (own_runtime) qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime));
    ::testing::InitGoogleTest(&argc, argv);
    platform_initialize(qt_argc, argv);
    // Synthetic taps deliver their release only after the press is handled, so a held pen
    // cannot be told from a tap here; tests that want the gesture use the right button.
    window_test_hooks::set_hold_gesture(false);
    const int result = RUN_ALL_TESTS();
    std::error_code ignored;
    if (own_runtime) std::filesystem::remove_all(runtime, ignored);
    return result;
}

#include "bench/gui_bench_support.h"

#include "platform/base/test_hooks.h"
#include "platform/window/window_test_hooks.h"
#include "shell/startup.h"

#include <benchmark/benchmark.h>

#include <QtGlobal>

#include <filesystem>
#include <fstream>
#include <string>

#include <malloc.h>
#include <unistd.h>

HWND make_bench_frame()
{
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = L"BenchFrame";
        return RegisterClassW(&wc) != 0;
    }();
    if (!registered)
        return nullptr;
    return CreateWindowExW(0, L"BenchFrame", L"Tallimo", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
}

void deliver_queued_input()
{
    window_test_hooks::run_until_idle();
    PostQuitMessage(0);
    run_message_loop(nullptr);
}

long resident_kb()
{
    // What earlier benchmarks freed goes back to the system first, so that it is not counted
    // here nor reused unseen by what is measured next.
    malloc_trim(0);
    long pages = 0;
    long resident = 0;
    std::ifstream("/proc/self/statm") >> pages >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

int run_gui_benchmarks(int argc, char** argv)
{
    static int qt_argc = argc;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::filesystem::path registry =
        std::filesystem::temp_directory_path() / ("tallimo-bench-" + std::to_string(getpid()) + ".reg");
    test_hooks::set_registry_file(registry.string());
    benchmark::Initialize(&argc, argv);
    platform_initialize(qt_argc, argv);
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_DATE_CLASSES};
    InitCommonControlsEx(&controls);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::error_code ignored;
    std::filesystem::remove(registry, ignored);
    return 0;
}

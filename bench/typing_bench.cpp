// One character typed into the simple calculation's yearly rate field until the monthly and
// daily rates beside it are computed again, next to the same key typed into a bare edit field
// of the platform layer (the cost of the key's way through Qt and the layer alone). The goal is
// one frame of work (16 ms). Keys go through Qt's input, as the user's do, on the offscreen
// platform; the settings store is a file of this run. The work is all this process's own, so it
// is timed by processor time.
#include "bench/gui_bench_support.h"
#include "dialogs/simple_calc_dlg.h"
#include "platform/platform.h"
#include "platform/window/window_system.h"
#include "platform/window/window_test_hooks.h"
#include "rates/rate_tables.h"
#include "resources/resource.h"
#include "dialogs/app_state.h"

#include <benchmark/benchmark.h>

#include <QTest>

namespace {

// Types a digit and takes it away again: two keys, each followed by all the work it causes.
void type_and_erase(HWND edit)
{
    QWidget* widget = platform::window::widget_of(edit);
    QTest::keyClick(widget, Qt::Key_5);
    deliver_queued_input();
    QTest::keyClick(widget, Qt::Key_Backspace);
    deliver_queued_input();
}

void simple_pane_rate_key(benchmark::State& state)
{
    HWND frame = make_bench_frame();
    app_rate_tables().refinancing_rates = {13.0, 12.0};
    app_rate_tables().vat_rates = {20.0};
    set_main_menu_bar_height(26);
    SimpleCalcDlg pane;
    pane.show(frame);
    window_test_hooks::run_until_idle();
    HWND year_rate = GetDlgItem(pane.hwnd, IDC_SIMPLE_YEAR_RATE);
    HWND edit = GetWindow(year_rate, GW_CHILD) ? GetWindow(year_rate, GW_CHILD) : year_rate;
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 0, -1);
    QTest::keyClicks(platform::window::widget_of(edit), QStringLiteral("12"));
    deliver_queued_input();
    for (auto _ : state)
        type_and_erase(edit);
    // Each iteration is two keys.
    state.SetItemsProcessed(state.iterations() * 2);
    wchar_t month[64] = {};
    GetDlgItemTextW(pane.hwnd, IDC_SIMPLE_MONTH_RATE, month, 64);
    if (std::wstring(month) != L"1.00")
        state.SkipWithError(("the monthly rate did not follow the yearly one: " + QString::fromWCharArray(month).toStdString()).c_str());
    pane.destroy();
    DestroyWindow(frame);
    window_test_hooks::run_until_idle();
}

void bare_edit_key(benchmark::State& state)
{
    HWND frame = make_bench_frame();
    HWND edit = CreateWindowExW(0, L"EDIT", L"12", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 100, 20, frame, nullptr,
                                nullptr, nullptr);
    SetFocus(edit);
    SendMessageW(edit, EM_SETSEL, 2, 2);
    window_test_hooks::run_until_idle();
    for (auto _ : state)
        type_and_erase(edit);
    state.SetItemsProcessed(state.iterations() * 2);
    DestroyWindow(frame);
    window_test_hooks::run_until_idle();
}

}  // namespace

BENCHMARK(simple_pane_rate_key)->Name("typing/simple_pane_year_rate")->Unit(benchmark::kMicrosecond);
BENCHMARK(bare_edit_key)->Name("typing/bare_edit")->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) { return run_gui_benchmarks(argc, argv); }

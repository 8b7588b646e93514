// The summary pane with 1,000 to 100,000 records: opening the file until the list and the total
// are shown, and the refresh that ends every edit (the calculation computed again, the total and
// the rows in view shown again), next to inserting the same rows, formatted the same way, into a
// bare Qt item view (a QTreeView over a QStandardItemModel) of the pane's size, and next to the
// engine's own read and computation of the same file. The goals: 2 times the bare view, linear in
// the records; the first paint within 1.5 times the engine's read and computation; an edit's
// refresh within one frame (16 ms) at 100,000 records. The texts of a row's date and figures are
// timed against writing the same digits by hand. The resident memory the pane and the bare view
// take for their rows is kept as a counter. The work is all this process's own, so it is timed by
// processor time.
#include "bench/bench_support.h"
#include "bench/gui_bench_support.h"
#include "files/calc_files.h"
#include "platform/window/window_test_hooks.h"
#include "rates/rate_tables.h"
#include "resources/resource.h"
#include "dialogs/app_state.h"
#include "dialogs/complex_calc_dlg.h"
#include "dialogs/dialog_utils.h"
#include "panes/summary_pane.h"
#include "summary/summary_calc.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QLocale>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <memory>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// The calculation of `count` records, saved once as a file of this run.
struct Sample {
    ComplexCalc calc;
    fs::path path;
    bool ok = false;
};

fs::path sample_path(std::size_t count)
{
    return fs::temp_directory_path() /
           ("tallimo-summary-bench-" + std::to_string(getpid()) + "-" + std::to_string(count) + ".kbx");
}

const Sample& sample(std::size_t count)
{
    // Kept to the end of the process and never destroyed: by then the allocator of the records'
    // counts may already be gone.
    static auto& samples = *new std::map<std::size_t, Sample>;
    auto [it, made] = samples.try_emplace(count);
    Sample& s = it->second;
    if (!made)
        return s;
    s.calc.reset(app_rate_tables());
    s.calc.settings.cond = WorkingDays;
    for (const DebtRecord& r : debt_history(count))
        s.calc.records.append(r);
    s.calc.end_date = s.calc.records.last().date;
    s.path = sample_path(count);
    s.ok = write_complex_calc(s.path.wstring(), s.calc) == IO_Error::Success;
    return s;
}

// The sample of the benchmark's count of records, or none when it could not be made and the
// benchmark is skipped.
const Sample* sample_or_skip(benchmark::State& state)
{
    const Sample& s = sample(static_cast<std::size_t>(state.range(0)));
    if (s.ok)
        return &s;
    state.SkipWithError("the sample file could not be made");
    return nullptr;
}

void remove_samples()
{
    for (std::size_t count : {1000, 100000}) {
        std::error_code ignored;
        fs::remove(sample_path(count), ignored);
    }
}

// The pane in a stand-in main window; painted once so that what follows is the work of the rows.
struct PaneOnScreen {
    HWND frame = make_bench_frame();
    std::unique_ptr<ComplexCalcDlg> pane = std::make_unique<ComplexCalcDlg>();

    PaneOnScreen()
    {
        set_main_menu_bar_height(26);
        pane->show(frame);
        window_test_hooks::run_until_idle();
    }
    ~PaneOnScreen()
    {
        pane->destroy();
        pane.reset();
        DestroyWindow(frame);
        window_test_hooks::run_until_idle();
    }
    void paint() const
    {
        UpdateWindow(pane->hwnd);
        window_test_hooks::run_until_idle();
    }
    // A pane that is fast because it left rows out measures nothing.
    void expect_shown(benchmark::State& state, std::size_t count) const
    {
        if (SendDlgItemMessageW(pane->hwnd, IDC_SUMMARY_LIST, LVM_GETITEMCOUNT, 0, 0) != static_cast<LRESULT>(count))
            state.SkipWithError("the list does not show every record");
    }
};

void pane_open(benchmark::State& state)
{
    const Sample* s = sample_or_skip(state);
    if (!s)
        return;
    const std::size_t count = s->calc.records.size();
    const long before = resident_kb();
    PaneOnScreen screen;
    for (auto _ : state) {
        if (screen.pane->load(s->path.wstring()) != IO_Error::Success) {
            state.SkipWithError("the pane did not open the file");
            return;
        }
        screen.paint();
    }
    screen.expect_shown(state, count);
    state.counters["resident_growth_kb"] = static_cast<double>(resident_kb() - before);
    state.SetComplexityN(state.range(0));
}

void pane_edit_refresh(benchmark::State& state)
{
    const Sample* s = sample_or_skip(state);
    if (!s)
        return;
    const std::size_t count = s->calc.records.size();
    PaneOnScreen screen;
    if (screen.pane->load(s->path.wstring()) != IO_Error::Success) {
        state.SkipWithError("the pane did not open the file");
        return;
    }
    screen.paint();
    // The refresh an edit ends with; the data files' reload runs the very same one.
    for (auto _ : state) {
        screen.pane->data_files_reloaded();
        screen.paint();
    }
    screen.expect_shown(state, count);
    state.SetComplexityN(state.range(0));
}

void bare_item_view(benchmark::State& state)
{
    const Sample* s = sample_or_skip(state);
    if (!s)
        return;
    const std::size_t count = s->calc.records.size();
    const long before = resident_kb();
    auto model = std::make_unique<QStandardItemModel>(0, 4);
    QTreeView view;
    view.setRootIsDecorated(false);
    view.setModel(model.get());
    view.resize(480, 400);
    view.show();
    window_test_hooks::run_until_idle();
    const QLocale locale;
    for (auto _ : state) {
        model->removeRows(0, model->rowCount());
        for (std::size_t i = 0; i < count; ++i) {
            const DebtRecord& r = s->calc.records[i];
            QList<QStandardItem*> row;
            row.append(new QStandardItem(locale.toString(QDate(r.date.year, r.date.month, r.date.day), QLocale::ShortFormat)));
            for (double figure : {r.amount, r.period_interest, r.running_debt})
                row.append(new QStandardItem(QString::number(figure, 'f', 2)));
            model->appendRow(row);
        }
        view.repaint();
        window_test_hooks::run_until_idle();
    }
    state.counters["resident_growth_kb"] = static_cast<double>(resident_kb() - before);
    state.SetComplexityN(state.range(0));
}

// What the pane's first paint waits for at the least: the file read and the calculation computed.
void engine_read_compute(benchmark::State& state)
{
    const Sample* s = sample_or_skip(state);
    if (!s)
        return;
    for (auto _ : state) {
        ComplexCalc read;
        if (read_complex_calc(s->path.wstring(), read, app_rate_tables()) != IO_Error::Success) {
            state.SkipWithError("the engine did not read the file");
            return;
        }
        benchmark::DoNotOptimize(compute_summary(read, app_calcs()));
    }
    state.SetComplexityN(state.range(0));
}

// A row's texts as the list asks for them: the short date in the running language and the three
// figures; next to the same date's and figures' digits written by hand.
void row_texts(benchmark::State& state)
{
    const Sample& s = sample(1000);
    std::wstring shown;
    std::size_t i = 0;
    for (auto _ : state) {
        const DebtRecord& r = s.calc.records[i++ % s.calc.records.size()];
        benchmark::DoNotOptimize(format_short_date(to_system_time(r.date), shown));
        for (SummaryColumn column : kSummaryFigureColumns)
            benchmark::DoNotOptimize(summary_cell_text(r, column, shown));
    }
}

void row_digits(benchmark::State& state)
{
    const Sample& s = sample(1000);
    std::wstring shown;
    std::size_t i = 0;
    for (auto _ : state) {
        const DebtRecord& r = s.calc.records[i++ % s.calc.records.size()];
        shown = dotted_date(r.date);
        benchmark::DoNotOptimize(shown.data());
        for (double figure : {r.amount, r.period_interest, r.running_debt}) {
            char digits[400];
            const char* end = std::to_chars(digits, digits + sizeof digits, figure, std::chars_format::fixed, 2).ptr;
            shown.resize(static_cast<std::size_t>(end - digits));
            std::copy(static_cast<const char*>(digits), end, shown.begin());
            benchmark::DoNotOptimize(shown.data());
        }
    }
}

}  // namespace

BENCHMARK(engine_read_compute)->Name("summary_pane/engine_read_compute")->ArgName("records")->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(row_texts)->Name("summary_pane/row_texts");
BENCHMARK(row_digits)->Name("summary_pane/row_digits");
BENCHMARK(pane_open)->Name("summary_pane/open")->ArgName("records")->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(pane_edit_refresh)->Name("summary_pane/edit_refresh")->ArgName("records")->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(bare_item_view)->Name("bare_item_view/insert")->ArgName("records")->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    const int code = run_gui_benchmarks(argc, argv);
    remove_samples();
    return code;
}

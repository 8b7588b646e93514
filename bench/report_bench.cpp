// The cost of a report of a long calculation: the PDF (laid out and drawn with Qt) and the HTML
// of 100 to 10,000 periods, against writing the same rows as plain text lines.
#include "bench/bench_support.h"

#include "calendar/calcs.h"
#include "platform/base/text_convert.h"
#include "reports/report.h"
#include "reports/report_pdf.h"
#include "reports/report_writers.h"
#include "summary/complex_calc.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <clocale>
#include <cstdio>
#include <string>

namespace {

Report report_of(std::size_t periods) {
    static const Calcs calcs;
    ComplexCalc calc;
    for (const DebtRecord& r : debt_history(periods))
        calc.records.append(r);
    calc.end_date = next_day(calc.records.last().date);
    return make_summary_report(calc, calcs, report_context(calcs, L""));
}

QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

void report_pdf(benchmark::State& state) {
    const Report report = report_of(static_cast<std::size_t>(state.range(0)));
    const std::wstring path = folder().filePath("report.pdf").toStdWString();
    for (auto _ : state)
        benchmark::DoNotOptimize(write_report_pdf(report, path));
    state.counters["pages"] = report_pdf_pages(report);
}

void report_html(benchmark::State& state) {
    const Report report = report_of(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(report_html(report));
}

// The rows of the table, a line each, with fputs: what writing the figures costs without a layout.
void plain_text(benchmark::State& state) {
    const Report report = report_of(static_cast<std::size_t>(state.range(0)));
    const std::string path = folder().filePath("report.txt").toStdString();
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "wb");
        for (const auto& row : report.rows) {
            std::string line;
            for (const ReportCell& cell : row)
                line += to_utf8(cell.text) + '\t';
            line += '\n';
            std::fputs(line.c_str(), file);
        }
        std::fclose(file);
    }
}

} // namespace

BENCHMARK(report_pdf)->Name("report_pdf")->ArgName("periods")->Arg(100)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(report_html)->Name("report_html")->ArgName("periods")->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(plain_text)->Name("plain_text")->ArgName("periods")->Arg(100)->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Qt draws the PDF off the screen; figures keep the full stop whatever the locale.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

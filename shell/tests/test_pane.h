// A pane for the framework's tests: a real child dialog from the tests' own template, which
// takes files of one kind (by their identification line) and records what the shell asks of it.
#pragma once

#include "files/calc_files.h"
#include "dialogs/calc_wnd.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

inline constexpr int kTestPaneTemplate = 9201;
inline constexpr int kTestPaneField = 9211;
inline constexpr int kTestPaneButton = 9212;

class TestPane : public CalcWnd {
public:
    // kind: the files the pane takes; none for a pane that is no document.
    TestPane(int id, Message title, std::optional<CalcKind> kind, std::vector<int>* shown_log = nullptr);

    void show(HWND parent) override;
    bool is_document() const override { return kind_.has_value(); }
    void new_calc() override;
    int load(const std::wstring& path) override;
    int save(const std::wstring& path) override;
    bool ready_to_save() override { return ready; }
    void show_settings() override { ++settings_shown; }
    void fill_key_rate_periods() override { ++key_rate_fills; }
    void show_report() override { ++reports_shown; }
    void data_files_reloaded() override { ++reloads; }

    // What the tests set: a code every load or save answers instead (0: none), whether the pane
    // is ready to save.
    int failing_load = 0;
    int failing_save = 0;
    bool ready = true;

    // What the shell did.
    std::vector<std::wstring> loads;
    std::vector<std::wstring> saves;
    int new_calcs = 0;
    std::vector<double> rates_at_reset;  // the refinancing rates known at the last new_calc
    int settings_shown = 0;
    int key_rate_fills = 0;
    int reports_shown = 0;
    int reloads = 0;
    int default_presses = 0;  // the default button, pressed by Enter or a tap

private:
    std::optional<CalcKind> kind_;
    std::vector<int>* shown_log_;
};

// Six test panes of the program's kinds (summary, simple, no document, days, no document, penalty) with
// the program's ids and titles, each noting in `shown` when it is shown.
struct TestPaneSet {
    std::vector<int> shown;
    TestPane summary{0, Message::SummaryCalculation, CalcKind::Summary, &shown};
    TestPane simple{1, Message::SimpleCalculation, CalcKind::Simple, &shown};
    TestPane state_tax{2, Message::StateTax, std::nullopt, &shown};
    TestPane days{3, Message::DaysCalculation, CalcKind::Days, &shown};
    TestPane vat{4, Message::VatCalculation, std::nullopt, &shown};
    TestPane penalty{5, Message::PenaltyCalculation, CalcKind::Penalty, &shown};
    std::array<CalcWnd*, 6> panes{&summary, &simple, &state_tax, &days, &vat, &penalty};
    std::array<TestPane*, 6> test_panes{&summary, &simple, &state_tax, &days, &vat, &penalty};
};

// The identification line of a kind, as the files carry it.
const char* test_calc_id_line(CalcKind kind);
// Writes a file of that kind as the test pane reads it: the version and identification lines.
bool write_test_calc_file(const std::wstring& path, CalcKind kind);

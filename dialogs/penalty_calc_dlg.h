// The penalty calculation pane: debts and payments in one dated list, each debt's penalty beside
// it, the rule set chosen in the settings, the end date, the totals, the breakdown of a debt and
// the report. What it shows is decided by panes/penalty_pane; this binds the controls to it.
#pragma once

#include "dialogs/echo_guard.h"
#include "panes/penalty_pane.h"
#include "calendar/calcs.h"
#include "penalty/penalty_calculation.h"
#include "penalty/penalty_calendar.h"
#include "penalty/penalty_rules.h"
#include "rates/rate_tables.h"
#include "dialogs/calc_wnd.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

class PenaltyCalcDlg : public CalcWnd {
public:
    PenaltyCalcDlg();
    void show(HWND parent) override;
    bool is_document() const override { return true; }
    void new_calc() override;
    int load(const std::wstring& path) override;
    int save(const std::wstring& path) override;
    void show_settings() override;
    void show_report() override;
    // The holidays and rates were read again (the law switch): the rules file too, and the
    // figures made afresh.
    void data_files_reloaded() override;

    PenaltyCalculation& calculation() { return calc_; }
    PenaltyPane& model();

    // The binding: what the commands of the dialog's table call.
    void add_entry();
    void edit_entry();
    void delete_entry();
    void show_breakdown();

private:
    static INT_PTR dialog_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void init_window(HWND window);
    INT_PTR on_notify(const NMHDR& note);
    void paint();

    // The rules file, and the Russian days off and key rates whatever law the other panes follow:
    // every rule set is one of Russian law (as the command line's penalties are).
    void read_data();
    // A new calculation: the art. 395 set, ending today, no entries, no file, not modified.
    void reset();
    bool has_window() const;
    // Computes afresh and shows everything: the end date, the set, the totals and the rows.
    void refresh();
    void show_figures();
    void fill_rows();
    void enable_buttons();
    void end_date_picked(const CalcDate& picked);
    void item_changed(const NMLISTVIEW& change);

    PenaltyCalculation calc_;
    Calcs calcs_;
    RateTables rates_;
    PenaltyRules rules_;
    std::unique_ptr<PenaltyCalendar> calendar_;
    std::optional<PenaltyPane> model_;
    std::array<std::wstring, 4> headings_;
    bool columns_ready_ = false;
    // The pane's own writes into the end date's picker are not the user's.
    EchoGuard echo_;
};

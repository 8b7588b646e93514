// The simple calculation pane: the interest on one amount over one period.
#pragma once

#include "dialogs/key_pad.h"
#include "calculators/simple_calc.h"
#include "dialogs/data_notice_box.h"
#include "dialogs/echo_guard.h"
#include "panes/simple_pane.h"
#include "dialogs/calc_wnd.h"

class SimpleCalcDlg : public CalcWnd {
public:
    SimpleCalcDlg();
    void show(HWND parent) override;
    bool is_document() const override { return true; }
    void new_calc() override;
    int load(const std::wstring& path) override;
    int save(const std::wstring& path) override;
    // Reads every field as the Calculation button does; a field that does not read has shown
    // its message, and nothing may be saved.
    bool fields_read() override;
    void show_settings() override;
    void data_files_reloaded() override;
    // The figures calculated from the fields as Calculation does, then made into a report.
    void show_report() override;

    // The calculation as it stood at the last calculation, save or load (the rate kind, the
    // denominator, the VAT setting and what the days dialog handed back follow the controls at once).
    SimpleCalc calc;

    // The binding: what the commands of the dialog's table call.
    void show_keypad();
    void hide_keypad();
    void on_field_typed();
    void on_rate_typed();
    void on_year_rate_chosen();
    void on_kind_clicked(RateKind kind);
    void on_vat_clicked();
    void on_calculate_clicked();
    void open_days_dialog();
    void open_formula_editor();
    void open_vat_dialog();
    void open_state_tax(int field);
    void show_state_tax_buttons();

private:
    static INT_PTR dialog_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
    void init_dialog(HWND dlg);
    void on_notify(const NMHDR& header);

    void show_record();
    void fill_rate_list();
    void show_enable_states();
    void show_vat_state();
    void clear_results();

    // The fields into the model's calculation; the messages it tells, and its figures shown.
    SimpleOutcome calculate(SimpleAsker asker);
    static bool unread(SimpleOutcome outcome) {
        return outcome == SimpleOutcome::AmountUnread || outcome == SimpleOutcome::RateUnread;
    }
    void synchronise_rates();
    void preview_days();
    void on_date_changed();

    SimplePane model_{calc};
    DataNoticeBox notices_;
    KeyPad keypad;
    EchoGuard echo_;
};

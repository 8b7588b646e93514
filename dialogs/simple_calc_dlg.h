// The simple calculation pane: the interest on one amount over one period.
#pragma once

#include "dialogs/key_pad.h"
#include "calculators/simple_calc.h"
#include "shell/calc_wnd.h"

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

private:
    // Who asked for the calculation: the button shows every message and marks the calculation
    // modified; a save or load shows only the messages of the fields; a refresh after the data
    // files were read shows nothing and moves no focus.
    enum class Asker { Button, File, Refresh };
    // How far a calculation came: a picker without a date, a field that did not read, the
    // origin date after the pay-off date, or the figures shown.
    enum class Outcome { NoDates, Unread, DatesReversed, Done };

    static INT_PTR dialog_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
    void init_dialog(HWND dlg);
    void on_command(int id, int code);
    void on_notify(const NMHDR& header);
    void paint();

    void show_record();
    void fill_rate_list();
    void show_enable_states();
    void show_vat_state();
    void show_state_tax_buttons();
    void show_results(int days, double interest, double total);
    void clear_results();

    bool read_number_field(int id, double& out, Asker asker);
    Outcome calculate(Asker asker);
    void synchronise_rates();
    void preview_days();

    void on_number_field(int code);
    void on_rate_field(int code);
    void on_year_rate(int code);
    void on_kind_clicked(int kind);
    void on_vat_clicked();
    void on_calculate_clicked();
    void on_date_changed();
    void show_keypad();
    void open_days_dialog();
    void open_formula_editor();
    void open_vat_dialog();
    void open_state_tax(int field);

    KeyPad keypad;
    // Set while the program writes into its own fields, whose change notifications are then
    // neither the user's change nor a reason to synchronise the rates again.
    bool writing = false;
};

// The summary calculation pane: a debt's history, record by record, with interest to the end date.
#pragma once

#include "dialogs/data_notice_box.h"
#include "dialogs/key_pad.h"
#include "panes/summary_pane.h"
#include "dialogs/calc_wnd.h"
#include "summary/complex_calc.h"
#include "summary/debt_record.h"
#include "summary/key_rate_fill.h"
#include "summary/summary_calc.h"

class ComplexCalcDlg : public CalcWnd {
public:
    ComplexCalcDlg();
    void show(HWND parent) override;
    bool is_document() const override { return true; }
    void new_calc() override;
    int load(const std::wstring& path) override;
    int save(const std::wstring& path) override;
    // The end date must not lie before the last record; the warning says so when it does.
    bool ready_to_save() override;
    void show_settings() override;
    void data_files_reloaded() override;
    // The key rate in force filled in as records, with the options chosen last.
    void fill_key_rate_periods() override;
    void show_report() override;

    // The record the editor's pages read and write.
    DebtRecord& edit_buffer() { return edit_buffer_; }
    KeyPad& keypad() { return keypad_; }
    const ComplexCalc& calculation() const { return calc_; }
    const SummaryTotals& totals() const { return model_.totals(); }
    // The record Edit and Delete act on; -1 when none.
    int selected_index() const { return model_.selected(); }

    // The binding: what the commands of the dialog's table call.
    void add_record();
    void edit_record();
    void delete_record();
    void show_result();

private:
    static INT_PTR dialog_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void init_window(HWND window);
    INT_PTR on_notify(NMHDR& note);
    void on_context_menu(HWND from, int x, int y);
    void paint();

    // Default settings, end date today, no records, no file, not modified.
    void reset();
    // Computes the calculation again and shows it: the end date, the total and the rows.
    void refresh();
    bool has_window() const;
    // The end date into the picker, when the calculation changed it.
    void show_end_date();
    // The total and the rows as last computed.
    void show_figures();
    void insert_columns();
    void show_rows();
    // The text of a row's cell the list asks for, from the record as last computed.
    void answer_cell(LVITEMW& asked);
    void select_row(int index);
    void enable_record_buttons();
    // The user's new end date, as the picker's notice carries it: stored, counted, and a figure
    // it makes too large explained.
    void end_date_picked(const std::optional<CalcDate>& picked);
    void item_changed(const NMLISTVIEW& change);
    // Once a figure the user asked for stands: what the data files do not vouch for in it.
    void tell_data_notices();


    KeyPad keypad_;
    ComplexCalc calc_;
    SummaryPane model_{calc_};
    DebtRecord edit_buffer_;
    bool columns_ready_ = false;
    std::wstring cell_;  // the last cell's text the list was given, kept until it asks again
    KeyRateFillOptions key_rate_options_;
    DataNoticeBox notices_;
};

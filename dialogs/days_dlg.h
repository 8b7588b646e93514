// The days calculation pane, also run as a modal dialog from the simple calculation.
#pragma once

#include "dialogs/calc_wnd.h"
#include "dialogs/data_notice_box.h"
#include "panes/days_pane.h"
#include "rates/days_calc.h"

#include <string>

class DaysDlg : public CalcWnd {
public:
    // A new calculation: today to today, calendar days with the first day counted.
    DaysDlg();
    // Makes the pane from its template as a child of parent on the first call; later calls
    // bring it forward.
    void show(HWND parent) override;
    bool is_document() const override { return true; }
    // Back to a new calculation; the method stays as it was.
    void new_calc() override;
    // The file is read into a copy and taken over only when all of it read, so a failed read
    // leaves the pane as it was.
    int load(const std::wstring& path) override;
    // Takes what the controls show into the calculation first, so the file holds the screen.
    int save(const std::wstring& path) override;
    // Counts the shown period again by the new holiday calendar; not a change of the calculation.
    void data_files_reloaded() override;

    DaysCalc calc;
    // Runs the pane's template as a modal dialog over owner, with "OK" and "Cancel" soft keys, on
    // a DaysDlg of the caller's own (never a pane in use). The caller sets calc before. IDOK: calc
    // holds the dialog's dates, settings and count. Anything else (Cancel, Escape, no template):
    // calc is as the caller left it.
    INT_PTR run_days_dialog(HWND owner);

    // The binding: what the commands of the dialog's table call.
    void on_calculate_clicked();
    void end_modal_run(INT_PTR result);
    // The user changed a control: the calculation is modified when the controls now differ from
    // what they showed before.
    void note_user_change();

private:
    static INT_PTR dialog_proc(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);
    BOOL init_dialog(HWND dialog);
    void on_command(int id, int code);
    void on_notify(const NMHDR& header);
    void paint();
    void close();

    // Record to controls: the radios, the check box, the pickers and the enabling.
    void fill_controls();
    // The week kind means nothing to the 360/30 methods, so its radios are off with them.
    void apply_week_kind_rule();
    // What the controls hold.
    DaysChoice choice() const;
    // Controls to record, then the count, shown in the result field.
    void calculate();
    void end_modal(INT_PTR result);

    bool modal = false;
    DaysPane model_{calc};
    DataNoticeBox notices_;
};

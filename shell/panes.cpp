#include "shell/panes.h"

#include "dialogs/nds_dlg.h"
#include "dialogs/poshlina_dlg.h"
#include "dialogs/simple_calc_dlg.h"
#include "dialogs/days_dlg.h"
#include "shell/pane_table.h"
#include "dialogs/complex_calc_dlg.h"
#include "dialogs/penalty_calc_dlg.h"

std::span<CalcWnd* const> app_panes() {
    // Made on first use, after the layer has started, and destroyed in the reverse order when
    // the process ends; their windows are gone by then (the main window destroys them).
    static ComplexCalcDlg summary;
    static SimpleCalcDlg simple;
    static PoshlinaDlg state_tax;
    static DaysDlg days;
    static NdsDlg vat;
    static PenaltyCalcDlg penalty;
    static CalcWnd* const panes[] = {&summary, &simple, &state_tax, &days, &vat, &penalty};
    static_assert(std::size(panes) == kPaneCount);
    return panes;
}

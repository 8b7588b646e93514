/*
 * Gives the pane its constructor, which passes fixed values to CalcWnd.
 */
#include "calculators/simple_calc_dlg.h"

SimpleCalcDlg::SimpleCalcDlg() : CalcWnd(1, 47) {}

void SimpleCalcDlg::show(HWND) {}

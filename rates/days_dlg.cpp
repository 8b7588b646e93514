#include "rates/days_dlg.h"

DaysDlg::DaysDlg() : CalcWnd(3, 54) {}

void DaysDlg::show(HWND) {}
INT_PTR DaysDlg::run_days_dialog(HWND) { return IDOK; }

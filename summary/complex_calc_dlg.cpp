#include "summary/complex_calc_dlg.h"

ComplexCalcDlg::ComplexCalcDlg() : CalcWnd(0, 11) {}

void ComplexCalcDlg::show(HWND) {}

#include "calculators/poshlina_dlg.h"

PoshlinaDlg::PoshlinaDlg() : CalcWnd(2, 45) {}

void PoshlinaDlg::show(HWND) {}
INT_PTR PoshlinaDlg::run_modal(HWND) { return IDOK; }

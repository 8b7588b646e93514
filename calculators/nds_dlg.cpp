#include "calculators/nds_dlg.h"

NdsDlg::NdsDlg() : CalcWnd(4, 44) {}

void NdsDlg::show(HWND) {}
INT_PTR NdsDlg::run_modal(HWND) { return IDOK; }

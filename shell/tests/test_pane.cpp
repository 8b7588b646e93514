#include "shell/tests/test_pane.h"

#include "dialogs/app_state.h"
#include "dialogs/localized_template.h"

#include <fstream>

namespace {

INT_PTR test_pane_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case WM_INITDIALOG: {
            SetWindowLongW(dlg, DWL_USER, lp);
            RECT parent{};
            GetWindowRect(GetParent(dlg), &parent);
            MoveWindow(dlg, 0, 0, parent.right - parent.left, parent.bottom - parent.top, FALSE);
            return TRUE;
        }
        case WM_COMMAND:
            if (LOWORD(wp) == kTestPaneButton || LOWORD(wp) == IDOK)
                ++reinterpret_cast<TestPane*>(GetWindowLongW(dlg, DWL_USER))->default_presses;
            return TRUE;
        default:
            return FALSE;
    }
}

}  // namespace

TestPane::TestPane(int id, Message title, std::optional<CalcKind> kind, std::vector<int>* shown_log)
    : CalcWnd(id, title), kind_(kind), shown_log_(shown_log) {}

void TestPane::show(HWND parent) {
    if (shown_log_) shown_log_->push_back(id);
    if (hwnd) {
        activate();
        return;
    }
    hwnd = create_localized_dialog(kTestPaneTemplate, parent, test_pane_proc, reinterpret_cast<LPARAM>(this));
    ShowWindow(hwnd, SW_SHOW);
}

void TestPane::new_calc() {
    ++new_calcs;
    rates_at_reset = app_rate_tables().refinancing_rates;
    file_name.clear();
    modified = false;
}

int TestPane::load(const std::wstring& path) {
    loads.push_back(path);
    if (failing_load) return failing_load;
    const OpenedCalc probed = probe_calc_kind(path);
    if (probed.code != IO_Error::Success) return probed.code;
    if (probed.kind != kind_) return IO_Error::WrongCalcId;
    file_name = path;
    modified = false;
    return IO_Error::Success;
}

int TestPane::save(const std::wstring& path) {
    saves.push_back(path);
    if (failing_save) return failing_save;
    if (!write_test_calc_file(path, *kind_)) return IO_Error::OpenFailed;
    file_name = path;
    modified = false;
    return IO_Error::Success;
}

const char* test_calc_id_line(CalcKind kind) {
    switch (kind) {
        case CalcKind::Summary: return "id_calc=ComplexCalc";
        case CalcKind::Simple: return "id_calc=SimpleCalc";
        case CalcKind::Days: return "id_calc=DaysCalc";
        case CalcKind::Penalty: return "id_calc=PenaltyCalc";
    }
    return "";
}

bool write_test_calc_file(const std::wstring& path, CalcKind kind) {
    std::ofstream out(native_path(path));
    out << (kind == CalcKind::Penalty ? "penalty_ver=1\n" : "ver=1\n") << test_calc_id_line(kind) << "\n";
    return static_cast<bool>(out.flush());
}

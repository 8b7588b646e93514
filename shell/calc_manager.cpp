#include "shell/calc_manager.h"

#include "files/io_error.h"

namespace {

std::vector<CommonWnd*> as_windows(std::span<CalcWnd* const> panes) {
    return {panes.begin(), panes.end()};
}

}  // namespace

CalcManager::CalcManager(std::span<CalcWnd* const> panes, HWND parent) : WndSwitcher(as_windows(panes), parent) {}

int CalcManager::open(const std::wstring& path) {
    for (int i = 0; i < count(); ++i) {
        CalcWnd& offered = calc_at(i);
        if (!offered.is_document()) continue;
        const int code = open_in(offered, path);
        if (code != IO_Error::WrongCalcId) return code;
    }
    return IO_Error::WrongCalcId;
}

int CalcManager::open_in(CalcWnd& pane, const std::wstring& path) {
    switch_to(pane.id);
    return pane.load(path);
}

CalcWnd* CalcManager::calc_pane(int id) const {
    for (int i = 0; i < count(); ++i)
        if (calc_at(i).id == id) return &calc_at(i);
    return nullptr;
}

// Every pane came in as a CalcWnd.
CalcWnd& CalcManager::calc_at(int index) const { return *static_cast<CalcWnd*>(pane(index)); }

CalcWnd* CalcManager::current_calc() const { return static_cast<CalcWnd*>(current()); }

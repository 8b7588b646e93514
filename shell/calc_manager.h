// The pane switcher of the main window, which also offers calculation files to the panes.
#pragma once

#include "dialogs/calc_wnd.h"
#include "shell/wnd_switcher.h"

#include <span>
#include <string>

class CalcManager : public WndSwitcher {
public:
    CalcManager(std::span<CalcWnd* const> panes, HWND parent);
    virtual ~CalcManager() = default;

    // Offers the file to the document panes in table order, each made current first so that its
    // window exists, until one answers something other than "Wrong Calculation ID" (5). Returns
    // that answer: 0 when a pane took the file, any other code a real failure that ends the
    // offer; 5 when no pane knows the file's kind, the last pane offered staying current.
    virtual int open(const std::wstring& path);
    // Makes the pane current and has it load the file; its answer as with open.
    int open_in(CalcWnd& pane, const std::wstring& path);

    // The pane with this id; null when there is none.
    CalcWnd* calc_pane(int id) const;
    // The current pane; null until the first switch.
    CalcWnd* current_calc() const;

private:
    CalcWnd& calc_at(int index) const;
};

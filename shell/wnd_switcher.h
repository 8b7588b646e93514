// Makes one pane current: the others are hidden, the current one is shown (its window is made on
// the first showing).
#pragma once

#include "dialogs/calc_wnd.h"

#include <vector>

class WndSwitcher {
public:
    // The panes are not owned; they outlive the switcher. parent is the window of every pane.
    WndSwitcher(std::vector<CommonWnd*> panes, HWND parent);

    // Hides the current pane (unless it is this one) and shows the pane with this id; an id that
    // names no pane changes nothing. Switching to the current pane shows (activates) it again.
    void switch_to(int id);
    // Destroys every pane's window, in table order.
    void destroy_all();

    // Null until the first switch.
    CommonWnd* current() const { return current_; }
    int current_id() const { return current_id_; }
    HWND parent() const { return parent_; }
    int count() const { return static_cast<int>(panes_.size()); }
    CommonWnd* pane(int index) const { return panes_.at(static_cast<std::size_t>(index)); }

private:
    std::vector<CommonWnd*> panes_;
    CommonWnd* current_ = nullptr;
    HWND parent_;
    int current_id_ = -1;
};

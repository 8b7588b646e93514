#include "shell/wnd_switcher.h"

#include <utility>

WndSwitcher::WndSwitcher(std::vector<CommonWnd*> panes, HWND parent) : panes_(std::move(panes)), parent_(parent) {}

void WndSwitcher::switch_to(int id) {
    for (CommonWnd* pane : panes_) {
        if (pane->id != id) continue;
        if (current_ && current_ != pane) current_->hide();
        current_ = pane;
        pane->show(parent_);
        current_id_ = id;
    }
}

void WndSwitcher::destroy_all() {
    for (CommonWnd* pane : panes_) pane->destroy();
}

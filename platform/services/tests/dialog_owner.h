// The owner of a modal dialog under test: a top-level window with a child pane in it, the pane
// being what a program passes as the owner. The window notes every WM_ENABLE it hears.
#pragma once

#include "platform/platform.h"

#include <vector>

class DialogOwner {
public:
    DialogOwner();
    ~DialogOwner();
    DialogOwner(const DialogOwner&) = delete;
    DialogOwner& operator=(const DialogOwner&) = delete;

    HWND main() const { return main_; }
    HWND pane() const { return pane_; }
    // WM_ENABLE's wParam, each time the top-level window heard it.
    const std::vector<WPARAM>& enable_changes() const;

private:
    HWND main_ = nullptr;
    HWND pane_ = nullptr;
};

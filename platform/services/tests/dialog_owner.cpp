#include "dialog_owner.h"

namespace {

constexpr LPCWSTR owner_class = L"DialogOwner";

std::vector<WPARAM>& heard_enable() {
    static std::vector<WPARAM> changes;
    return changes;
}

LRESULT owner_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_ENABLE) heard_enable().push_back(wp);
    return DefWindowProcW(hwnd, msg, wp, lp);
}

}  // namespace

DialogOwner::DialogOwner() {
    static const bool registered = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = owner_proc;
        wc.lpszClassName = owner_class;
        return RegisterClassW(&wc) != 0;
    }();
    if (!registered) return;
    main_ = CreateWindowExW(0, owner_class, L"Main", WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    pane_ = CreateWindowExW(0, owner_class, L"", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50, main_, nullptr, nullptr, nullptr);
    heard_enable().clear();
}

DialogOwner::~DialogOwner() {
    if (main_) DestroyWindow(main_);
}

const std::vector<WPARAM>& DialogOwner::enable_changes() const { return heard_enable(); }

// The on-screen numeric keypad a pane or dialog shows beside its number fields. It never takes
// the focus: its keys are typed into the focused field with keybd_event.
#pragma once

#include "platform/platform.h"

#include <vector>

class KeyPad {
public:
    KeyPad();
    ~KeyPad();
    KeyPad(const KeyPad&) = delete;
    KeyPad& operator=(const KeyPad&) = delete;

    // Shows the keypad over parent at (x, y) of its client area; -1 stands for the client width
    // less 141 and the client height less 85. A keypad already made for this parent stays where
    // it was last dragged.
    void show_at(HWND parent, int x, int y);
    // Brings the keypad up for a number field that has just taken the focus, but only when the
    // user tapped or clicked it: a focus that came by the keyboard or from the program (a file
    // opened, a pane shown, a dialog started) leaves the keypad down. It stands over `parent`
    // where it covers neither the field nor the `kept_free` windows (the results being
    // computed), and never the lowest `reserved_bottom` pixels (the soft keys): in the bottom
    // corner where that is free, else beside, below or above the field. A place the user
    // dragged it to is kept while it covers none of these.
    void show_for_field(HWND parent, HWND field, const std::vector<HWND>& kept_free, int reserved_bottom);
    void hide();
    // Destroys the window and frees the shared back buffer (the close key).
    void close();

    // The keypad's window while it lives, else null.
    HWND window_handle() const { return window; }

private:
    static LRESULT window_proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
    void paint();
    void pen_down(int x, int y);
    void pen_move(int x, int y);
    void pen_up(int x, int y);
    // The window is gone (closed, or destroyed with its parent).
    void forget_window();

    HWND window = nullptr;
    HWND parent = nullptr;  // the window for which `window` was made
    int pressed = -1;       // the key under the pen since it went down, -1 for none
    bool dragging = false;  // the pen went down on the drag bar
    bool dragged = false;   // the user moved it since it was made
    POINT drag_origin{};    // where on the keypad the pen went down
};

// The on-screen numeric keypad a pane or dialog shows beside its number fields. It never takes
// the focus: its keys are typed into the focused field with keybd_event.
#pragma once

#include "platform/platform.h"

class KeyPad {
public:
    KeyPad();
    ~KeyPad();
    KeyPad(const KeyPad&) = delete;
    KeyPad& operator=(const KeyPad&) = delete;

    // Shows the keypad over parent at (x, y) of its client area; -1 stands for the client width
    // less 113 and the client height less 85. A keypad already made for this parent stays where
    // it was last dragged.
    void show_at(HWND parent, int x, int y);
    void hide();
    // Destroys the window and frees the shared back buffer (the close key).
    void close();
};

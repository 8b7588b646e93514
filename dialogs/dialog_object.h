// A dialog's object: the pane, record, settings or session its procedure serves. The object is
// handed to the dialog as its creation parameter and kept in the dialog's user data (DWL_USER)
// from WM_INITDIALOG on; a window of the program's own class keeps its object in its first extra
// bytes from WM_NCCREATE on. These are the only places where such a number becomes an object.
#pragma once

#include "platform/platform.h"

// The creation parameter that hands the object to a dialog, or to a property-sheet page as its
// lParam.
template <class Object>
LPARAM dialog_param(Object& object) {
    return reinterpret_cast<LPARAM>(&object);
}

// The object kept in the dialog's user data; null while none is kept.
template <class Object>
Object* dialog_object(HWND dlg) {
    return reinterpret_cast<Object*>(GetWindowLongPtrW(dlg, DWL_USER));
}

// For a dialog procedure: keeps the object handed with WM_INITDIALOG, and answers the kept one
// for every message (null for the messages that come before WM_INITDIALOG).
template <class Object>
Object* dialog_object(HWND dlg, UINT msg, LPARAM lp) {
    if (msg == WM_INITDIALOG) SetWindowLongPtrW(dlg, DWL_USER, lp);
    return dialog_object<Object>(dlg);
}

// The same for a property-sheet page, whose WM_INITDIALOG brings its page record: the object is
// the record's lParam.
template <class Object>
Object* page_object(HWND page, UINT msg, LPARAM lp) {
    if (msg == WM_INITDIALOG) SetWindowLongPtrW(page, DWL_USER, reinterpret_cast<const PROPSHEETPAGE*>(lp)->lParam);
    return dialog_object<Object>(page);
}

// For the window procedure of a class with room for a pointer in its extra bytes: keeps the
// creation parameter that WM_NCCREATE brings, and answers the kept object for every message.
template <class Object>
Object* window_object(HWND hwnd, UINT msg, LPARAM lp) {
    if (msg == WM_NCCREATE)
        SetWindowLongPtrW(hwnd, 0, reinterpret_cast<LONG_PTR>(reinterpret_cast<const CREATESTRUCTW*>(lp)->lpCreateParams));
    return reinterpret_cast<Object*>(GetWindowLongPtrW(hwnd, 0));
}

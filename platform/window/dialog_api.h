// Dialogs from in-memory templates (the standard and the extended layout), the dialog manager's
// default handling, dialog units and the dialog font.
#pragma once

#include "platform/window/window_api.h"

// Dialog styles.
constexpr DWORD DS_ABSALIGN = 0x0001;
constexpr DWORD DS_SYSMODAL = 0x0002;
constexpr DWORD DS_3DLOOK = 0x0004;
constexpr DWORD DS_FIXEDSYS = 0x0008;
constexpr DWORD DS_NOFAILCREATE = 0x0010;
constexpr DWORD DS_LOCALEDIT = 0x0020;
constexpr DWORD DS_SETFONT = 0x0040;
constexpr DWORD DS_MODALFRAME = 0x0080;
constexpr DWORD DS_NOIDLEMSG = 0x0100;
constexpr DWORD DS_SETFOREGROUND = 0x0200;
constexpr DWORD DS_CONTROL = 0x0400;
constexpr DWORD DS_CENTER = 0x0800;
constexpr DWORD DS_CENTERMOUSE = 0x1000;
constexpr DWORD DS_CONTEXTHELP = 0x2000;
constexpr DWORD DS_SHELLFONT = DS_SETFONT | DS_FIXEDSYS;

// Dialog manager messages.
constexpr UINT DM_GETDEFID = WM_USER + 0;
constexpr UINT DM_SETDEFID = WM_USER + 1;
constexpr WORD DC_HASDEFID = 0x534B;

// The fixed start of a standard template. Templates are read byte by byte, so a template needs no
// particular alignment in memory.
struct DLGTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    WORD cdit;
    short x;
    short y;
    short cx;
    short cy;
};
using LPCDLGTEMPLATEW = const DLGTEMPLATE*;

// Creates a modeless dialog: a child template is embedded in its parent, a pop-up template
// stands over its owner. WM_INITDIALOG carries `param`.
HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW tmpl, HWND parent, DLGPROC proc, LPARAM param);

// Runs a modal dialog: the owner is disabled while it runs, posted messages keep flowing, and
// the call returns the EndDialog value once the procedure has returned from the message that
// ended it (-1 when the dialog cannot be made).
INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW tmpl, HWND owner, DLGPROC proc, LPARAM param);
BOOL EndDialog(HWND dialog, INT_PTR result);

LRESULT DefDlgProcW(HWND dialog, UINT msg, WPARAM wp, LPARAM lp);
BOOL IsDialogMessageW(HWND dialog, MSG* msg);
BOOL MapDialogRect(HWND dialog, RECT* rect);
LONG GetDialogBaseUnits();
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
BOOL CheckRadioButton(HWND dialog, int first_id, int last_id, int check_id);

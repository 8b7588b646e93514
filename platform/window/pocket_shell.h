// The Pocket PC shell: the soft-key menu bar, full-screen dialogs, the input panel and the
// tap-and-hold gesture. Structure sizes (cbSize) are taken as given: callers fill them with the
// sizes of the original platform, which differ from this build's.
#pragma once

#include "platform/resources/menubar_resource.h"
#include "platform/window/window_api.h"

// SHCreateMenuBar.
struct SHMENUBARINFO {
    DWORD cbSize;
    HWND hwndParent;
    DWORD dwFlags;
    UINT nToolBarId;  // the menu-bar resource
    HINSTANCE hInstRes;
    int nBmpId;
    int cBmpImages;
    HWND hwndMB;  // out: the menu bar's window
    COLORREF clrBk;
};
constexpr DWORD SHCMBF_EMPTYBAR = 0x0001;
constexpr DWORD SHCMBF_HIDDEN = 0x0002;
constexpr DWORD SHCMBF_HIDESIPBUTTON = 0x0004;
constexpr DWORD SHCMBF_COLORBK = 0x0008;
constexpr DWORD SHCMBF_HMENU = 0x0010;
BOOL SHCreateMenuBar(SHMENUBARINFO* info);

// The menu bar answers TB_GETBUTTONINFOW about its buttons; with TBIF_LPARAM the lParam of a
// drop-down button is its popup menu. The answer is the button's index, -1 for an unknown command.
constexpr UINT TB_GETBUTTONINFOW = WM_USER + 63;
constexpr UINT TB_SETBUTTONINFOW = WM_USER + 64;
constexpr DWORD TBIF_IMAGE = 0x0001;
constexpr DWORD TBIF_TEXT = 0x0002;
constexpr DWORD TBIF_STATE = 0x0004;
constexpr DWORD TBIF_STYLE = 0x0008;
constexpr DWORD TBIF_LPARAM = 0x0010;
constexpr DWORD TBIF_COMMAND = 0x0020;
constexpr DWORD TBIF_SIZE = 0x0040;
struct TBBUTTONINFOW {
    UINT cbSize;
    DWORD dwMask;
    int idCommand;
    int iImage;
    BYTE fsState;
    BYTE fsStyle;
    WORD cx;
    DWORD_PTR lParam;
    LPWSTR pszText;
    int cchText;
};
// The handheld's calls are wide only: the plain names are the wide ones.
using TBBUTTONINFO = TBBUTTONINFOW;
constexpr UINT TB_GETBUTTONINFO = TB_GETBUTTONINFOW;
constexpr UINT TB_SETBUTTONINFO = TB_SETBUTTONINFOW;

// SHInitDialog.
struct SHINITDLGINFO {
    DWORD dwMask;
    HWND hDlg;
    DWORD dwFlags;
};
constexpr DWORD SHIDIM_FLAGS = 0x0001;
constexpr DWORD SHIDIF_DONEBUTTON = 0x0001;
constexpr DWORD SHIDIF_SIZEDLG = 0x0002;
constexpr DWORD SHIDIF_SIZEDLGFULLSCREEN = 0x0004;
constexpr DWORD SHIDIF_SIPDOWN = 0x0008;
constexpr DWORD SHIDIF_FULLSCREENNOMENUBAR = 0x0010;
constexpr DWORD SHIDIF_EMPTYMENU = 0x0020;
BOOL SHInitDialog(SHINITDLGINFO* info);

// SHSipPreference: the input panel. This build has none, so only the wish is kept.
enum SIPSTATE { SIP_UP = 0, SIP_DOWN, SIP_FORCEDOWN, SIP_UNCHANGED, SIP_INPUTDIALOG };
BOOL SHSipPreference(HWND hwnd, SIPSTATE state);

// SHRecognizeGesture: holding the pen down (or the right mouse button on the desktop) is the
// context gesture.
struct SHRGINFO {
    DWORD cbSize;
    HWND hwndClient;
    POINT ptDown;  // client coordinates of hwndClient
    DWORD dwFlags;
};
constexpr DWORD SHRG_RETURNCMD = 0x0001;
constexpr DWORD SHRG_NOTIFYPARENT = 0x0002;
constexpr DWORD SHRG_LONGDELAY = 0x0008;
constexpr DWORD GN_CONTEXTMENU = 1000;
DWORD SHRecognizeGesture(SHRGINFO* info);

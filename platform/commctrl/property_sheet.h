// Property sheets: a modal sheet of pages made from dialog templates, each page created the first
// time it is shown. In its handheld form (the callback answers COMCTL32_VERSION) the tabs sit at
// the bottom of a full-screen sheet. Structure sizes (dwSize) are taken as given: callers fill
// them with the sizes of the original platform, which differ from this build's.
#pragma once

#include "platform/window/window_api.h"
#include "platform/window/dialog_api.h"

struct PROPSHEETPAGEW;
using LPFNPSPCALLBACKW = UINT (*)(HWND hwnd, UINT msg, PROPSHEETPAGEW* page);
using PFNPROPSHEETCALLBACK = int (*)(HWND sheet, UINT msg, LPARAM lp);

// One page. Its dialog procedure receives in WM_INITDIALOG's lParam the address of the sheet's
// copy of this record, whose lParam is the caller's value.
struct PROPSHEETPAGEW {
    DWORD dwSize;
    DWORD dwFlags;
    HINSTANCE hInstance;
    union {
        LPCWSTR pszTemplate;
        LPCDLGTEMPLATEW pResource;
    };
    union {
        HICON hIcon;
        LPCWSTR pszIcon;
    };
    LPCWSTR pszTitle;
    DLGPROC pfnDlgProc;
    LPARAM lParam;
    LPFNPSPCALLBACKW pfnCallback;
    UINT* pcRefParent;
};
using LPCPROPSHEETPAGEW = const PROPSHEETPAGEW*;
// The handheld has only the wide forms, and the program names them plainly.
using PROPSHEETPAGE = PROPSHEETPAGEW;
using LPCPROPSHEETPAGE = LPCPROPSHEETPAGEW;

struct PROPSHEETHEADERW {
    DWORD dwSize;
    DWORD dwFlags;
    HWND hwndParent;
    HINSTANCE hInstance;
    union {
        HICON hIcon;
        LPCWSTR pszIcon;
    };
    LPCWSTR pszCaption;
    UINT nPages;
    union {
        UINT nStartPage;
        LPCWSTR pStartPage;
    };
    union {
        LPCPROPSHEETPAGEW ppsp;
        void* phpage;
    };
    PFNPROPSHEETCALLBACK pfnCallback;
};
using PROPSHEETHEADER = PROPSHEETHEADERW;

// Page flags.
constexpr DWORD PSP_DEFAULT = 0x0000;
constexpr DWORD PSP_DLGINDIRECT = 0x0001;
constexpr DWORD PSP_USETITLE = 0x0008;
constexpr DWORD PSP_USECALLBACK = 0x0080;

// Header flags.
constexpr DWORD PSH_DEFAULT = 0x0000;
constexpr DWORD PSH_PROPSHEETPAGE = 0x0008;
constexpr DWORD PSH_USEPSTARTPAGE = 0x0040;
constexpr DWORD PSH_USECALLBACK = 0x0100;
constexpr DWORD PSH_MODELESS = 0x0400;
constexpr DWORD PSH_MAXIMIZE = 0x2000;

// Sheet callback messages.
constexpr UINT PSCB_INITIALIZED = 1;  // lParam: the caller's header
constexpr UINT PSCB_PRECREATE = 2;
constexpr UINT PSCB_GETVERSION = 3;   // answer COMCTL32_VERSION for the handheld look
constexpr UINT PSCB_GETTITLE = 4;     // lParam: a buffer of kSheetTitleLength characters
constexpr int COMCTL32_VERSION = 0x020C;
constexpr int kSheetTitleLength = 256;

// Page callback messages.
constexpr UINT PSPCB_RELEASE = 1;
constexpr UINT PSPCB_CREATE = 2;

// Notifications the pages receive (WM_NOTIFY; the header comes from the sheet).
constexpr UINT PSN_FIRST = static_cast<UINT>(-200);
constexpr UINT PSN_SETACTIVE = PSN_FIRST - 0;
constexpr UINT PSN_KILLACTIVE = PSN_FIRST - 1;
constexpr UINT PSN_APPLY = PSN_FIRST - 2;
constexpr UINT PSN_RESET = PSN_FIRST - 3;

// A page's answer to PSN_APPLY, through DWL_MSGRESULT.
constexpr LONG_PTR PSNRET_NOERROR = 0;
constexpr LONG_PTR PSNRET_INVALID = 1;
constexpr LONG_PTR PSNRET_INVALID_NOCHANGEPAGE = 2;

// What the pages' notifications carry: lParam is TRUE for PSN_APPLY and PSN_RESET caused by
// the OK or Cancel button.
struct PSHNOTIFY {
    NMHDR hdr;
    LPARAM lParam;
};

// Runs a modal sheet over hwndParent. Answers 1 when the user confirmed with OK and every page
// accepted it, 0 on Cancel, -1 when the sheet cannot be made (no pages, a page template not
// found, or a form this build does not offer: modeless sheets and pages made beforehand).
INT_PTR PropertySheetW(const PROPSHEETHEADERW* header);
inline INT_PTR PropertySheet(const PROPSHEETHEADER* header) { return PropertySheetW(header); }

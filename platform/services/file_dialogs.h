// The Open and Save As dialogs, on QFileDialog in the running language.
#pragma once

#include "platform/base/win_types.h"

using LPOFNHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAMEW {
    DWORD lStructSize;
    HWND hwndOwner;  // blocked while the dialog runs
    HINSTANCE hInstance;
    // Pairs of description and patterns ("Calculation (*.kbx)", "*.kbx"), each ending in a NUL,
    // the list ending in one more; patterns of one pair are separated by ';'.
    LPCWSTR lpstrFilter;
    LPWSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;  // 1 for the first pair; on return the pair the user chose
    LPWSTR lpstrFile;    // the initial name on entry, the chosen path on return
    DWORD nMaxFile;      // size of lpstrFile in characters, the terminator included
    LPWSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCWSTR lpstrInitialDir;
    LPCWSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;     // on return: where the name starts in lpstrFile
    WORD nFileExtension;  // on return: where the extension starts (at the terminator when none)
    LPCWSTR lpstrDefExt;  // added, with its dot, to a name typed without extension
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCWSTR lpTemplateName;
};
using OPENFILENAME = OPENFILENAMEW;
using LPOPENFILENAMEW = OPENFILENAMEW*;

constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

// Reasons CommDlgExtendedError gives after a dialog returned FALSE (0: the user cancelled).
constexpr DWORD CDERR_INITIALIZATION = 0x0002;
constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

// TRUE when the user chose a path that fits in lpstrFile. A path that does not fit leaves the
// needed size (terminator included) in lpstrFile[0] and FNERR_BUFFERTOOSMALL as the reason.
BOOL GetOpenFileNameW(OPENFILENAMEW* request);
BOOL GetSaveFileNameW(OPENFILENAMEW* request);
DWORD CommDlgExtendedError();

// Opening a document or a link with the desktop's default application, as ShellExecuteEx with
// the verb "open" does: a file by its path (a backslash counts as a separator), or a mailto, http
// or https link. Nothing is ever run through a command shell.
#pragma once

#include "platform/base/win_types.h"

struct SHELLEXECUTEINFOW {
    DWORD cbSize;
    ULONG fMask;
    HWND hwnd;
    LPCWSTR lpVerb;
    LPCWSTR lpFile;
    LPCWSTR lpParameters;
    LPCWSTR lpDirectory;  // the folder a relative path is taken from; the working folder when empty
    int nShow;
    HINSTANCE hInstApp;  // on return: above 32 on success, else the reason (SE_ERR_*)
    LPVOID lpIDList;
    LPCWSTR lpClass;
    HKEY hkeyClass;
    DWORD dwHotKey;
    HANDLE hIcon;
    HANDLE hProcess;
};
using SHELLEXECUTEINFO = SHELLEXECUTEINFOW;
using LPSHELLEXECUTEINFOW = SHELLEXECUTEINFOW*;

constexpr int SE_ERR_FNF = 2;
constexpr int SE_ERR_ACCESSDENIED = 5;
constexpr int SE_ERR_NOASSOC = 31;

BOOL ShellExecuteEx(SHELLEXECUTEINFOW* info);
inline BOOL ShellExecuteExW(SHELLEXECUTEINFOW* info) { return ShellExecuteEx(info); }

// Dates as text, in the program's language.
#pragma once

#include "platform/base/win_types.h"

using LCID = DWORD;
constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCID LOCALE_SYSTEM_DEFAULT = 0x0800;
constexpr DWORD DATE_SHORTDATE = 0x0001;
constexpr DWORD DATE_LONGDATE = 0x0002;

// Formats `date` (today when null) in the program's language, whatever locale is asked for: its
// short form (the year always whole) or long form, or the picture when one is given. With size 0
// nothing is written and the length the text needs, its terminator included, is returned;
// otherwise the characters written, terminator included, or 0 when the date is invalid or the
// buffer too small (nothing is written then).
int GetDateFormatW(LCID locale, DWORD flags, const SYSTEMTIME* date, LPCWSTR picture, LPWSTR out, int size);

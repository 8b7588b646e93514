// "SysDateTimePick32": a date in the short date form of the program's language (platform_set_language
// before the picker is made: "01.01.0001" in Russian, "1 Jan 0001" in English), with an optional
// check box (DTS_SHOWNONE; cleared means "no date") and a drop-down calendar in the same language.
// Dates run from 1 January of year 1 to 31 December 9999.
#pragma once

#include "platform/window/window_api.h"

inline constexpr wchar_t DATETIMEPICK_CLASSW[] = L"SysDateTimePick32";
inline constexpr const auto& DATETIMEPICK_CLASS = DATETIMEPICK_CLASSW;

// Styles.
constexpr DWORD DTS_SHOWNONE = 0x0002;
constexpr DWORD DTS_SHORTDATEFORMAT = 0x0000;
constexpr DWORD DTS_RIGHTALIGN = 0x0020;

// Messages.
constexpr UINT DTM_FIRST = 0x1000;
constexpr UINT DTM_GETSYSTEMTIME = DTM_FIRST + 1;
constexpr UINT DTM_SETSYSTEMTIME = DTM_FIRST + 2;

// What DTM_GETSYSTEMTIME answers and DTM_SETSYSTEMTIME takes in wParam. With GDT_NONE the
// picker still writes out the date it keeps (shown grayed beside the cleared box).
constexpr LRESULT GDT_ERROR = -1;
constexpr LRESULT GDT_VALID = 0;
constexpr LRESULT GDT_NONE = 1;

// Notifications.
constexpr UINT DTN_FIRST = static_cast<UINT>(-760);
constexpr UINT DTN_DATETIMECHANGE = DTN_FIRST + 1;
constexpr UINT DTN_DROPDOWN = DTN_FIRST + 6;
constexpr UINT DTN_CLOSEUP = DTN_FIRST + 7;

// DTN_DATETIMECHANGE: the date as it is now; dwFlags GDT_VALID, or GDT_NONE when the check box
// was cleared.
struct NMDATETIMECHANGE {
    NMHDR nmhdr;
    DWORD dwFlags;
    SYSTEMTIME st;
};

namespace platform::commctrl {
void register_date_picker_class();
}

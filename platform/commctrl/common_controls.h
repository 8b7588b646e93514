// The common controls the program uses: the date picker, the list view in report view and
// property sheets, with the notification codes they share. The numbers are the documented ones:
// templates carry the class names and styles, and the program sends the messages by number.
#pragma once

#include "platform/commctrl/date_picker.h"
#include "platform/commctrl/list_view.h"
#include "platform/commctrl/property_sheet.h"

struct INITCOMMONCONTROLSEX {
    DWORD dwSize;  // 8
    DWORD dwICC;   // ICC_ flags
};
constexpr DWORD ICC_LISTVIEW_CLASSES = 0x00000001;
constexpr DWORD ICC_DATE_CLASSES = 0x00000100;

// Registers the classes the flags name (ICC_DATE_CLASSES: "SysDateTimePick32"). The list view is
// there as soon as the library is: any successful call registers it. FALSE for a wrong size.
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);

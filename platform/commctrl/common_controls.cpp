// InitCommonControlsEx: the common controls' classes are registered once, when first asked for.
#include "platform/commctrl/common_controls.h"

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init) {
    if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX))
        return FALSE;
    static bool list_view = false;
    static bool date_picker = false;
    if (!list_view) {
        platform::commctrl::register_list_view_class();
        list_view = true;
    }
    if ((init->dwICC & ICC_DATE_CLASSES) && !date_picker) {
        platform::commctrl::register_date_picker_class();
        date_picker = true;
    }
    return TRUE;
}

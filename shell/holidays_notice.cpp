/*
 * Loads the holidays into the shared calculations and turns any result but HolidaysLoaded into a
 * message box that waits for the user.
 */
#include "shell/holidays_notice.h"

#include "calendar/holidays_file.h"
#include "platform/platform.h"
#include "dialogs/app_state.h"
#include "texts/localization.h"

void load_holidays_telling_the_user() {
    const HolidaysFileResult result = app_calcs().load_holidays();
    if (result != HolidaysLoaded)
        MessageBoxW(GetActiveWindow(), message_text(holidays_message(result)), message_text(Message::Error), MB_ICONERROR);
}

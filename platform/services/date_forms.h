// The forms the layer writes dates in (inside the layer and its tests; the program calls
// GetDateFormatW and the date picker). They follow the program's language, not the desktop's
// locale: a Russian program writes its dates the Russian way whatever the desktop speaks.
#pragma once

#include <QLocale>
#include <QString>

namespace platform::services {

// The locale of the dates in the running language (platform_language): its month and weekday
// names, and the week of the picker's calendar.
QLocale date_locale();
// The short date form in the running language, "dd.MM.yyyy" in Russian and "d MMM yyyy" in
// English, the year always with all its digits: dates run from year 1 to 9999, and two digits
// would show 1.1.1 as 1.1.2001 and 31.12.9999 as 31.12.1999.
QString short_date_format();
// The long date form in the running language.
QString long_date_format();

}  // namespace platform::services

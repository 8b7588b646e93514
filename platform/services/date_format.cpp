// GetDateFormatW in the forms of the program's language (date_forms.h), which the date picker
// shows too.
#include "platform/services/date_format.h"

#include "platform/services/date_forms.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <cwchar>
#include <string>

int GetDateFormatW(LCID, DWORD flags, const SYSTEMTIME* date, LPCWSTR picture, LPWSTR out, int size) {
    if (size < 0 || (size > 0 && out == nullptr)) return 0;
    const QDate day = date != nullptr ? QDate(date->wYear, date->wMonth, date->wDay) : QDate::currentDate();
    if (!day.isValid()) return 0;
    const QString form = picture != nullptr               ? QString::fromWCharArray(picture)
                         : (flags & DATE_LONGDATE) != 0 ? platform::services::long_date_format()
                                                        : platform::services::short_date_format();
    const QString text = platform::services::date_locale().toString(day, form);
    const std::wstring wide = text.toStdWString();
    const int needed = static_cast<int>(wide.size()) + 1;
    if (size == 0) return needed;
    if (size < needed) return 0;
    std::wmemcpy(out, wide.c_str(), wide.size() + 1);
    return needed;
}

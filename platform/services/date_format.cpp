// GetDateFormatW on QLocale::system(), the locale the user set for the desktop.
#include "platform/services/date_format.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <cwchar>
#include <string>

int GetDateFormatW(LCID, DWORD flags, const SYSTEMTIME* date, LPCWSTR picture, LPWSTR out, int size) {
    if (size < 0 || (size > 0 && out == nullptr)) return 0;
    const QDate day = date != nullptr ? QDate(date->wYear, date->wMonth, date->wDay) : QDate::currentDate();
    if (!day.isValid()) return 0;
    const QLocale locale = QLocale::system();
    const QString text = picture != nullptr
                             ? locale.toString(day, QString::fromWCharArray(picture))
                             : locale.toString(day, (flags & DATE_LONGDATE) ? QLocale::LongFormat : QLocale::ShortFormat);
    const std::wstring wide = text.toStdWString();
    const int needed = static_cast<int>(wide.size()) + 1;
    if (size == 0) return needed;
    if (size < needed) return 0;
    std::wmemcpy(out, wide.c_str(), wide.size() + 1);
    return needed;
}

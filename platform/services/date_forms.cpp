#include "platform/services/date_forms.h"

#include "platform/platform.h"

namespace platform::services {

namespace {

struct DateForms {
    QLocale locale;
    QString short_form;
};

const DateForms& forms() {
    // Day before month in both; English names the month, so the order is never in doubt.
    static const DateForms english{QLocale(QLocale::English, QLocale::UnitedKingdom), QStringLiteral("d MMM yyyy")};
    static const DateForms russian{QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("dd.MM.yyyy")};
    return platform_language() == 1 ? russian : english;
}

}  // namespace

QLocale date_locale() { return forms().locale; }

QString short_date_format() { return forms().short_form; }

QString long_date_format() { return forms().locale.dateFormat(QLocale::LongFormat); }

}  // namespace platform::services

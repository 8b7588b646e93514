// GetDateFormatW in the forms of the program's language (date_forms.h), which the date picker
// shows too. The short form, which lists write for every row, is read once per language into its
// pieces (day, month, month name, year, the text between) and then written digit by digit; a form
// of other pieces, a picture and the long form are written by the locale each time.
#include "platform/services/date_format.h"

#include "platform/platform.h"
#include "platform/services/date_forms.h"

#include <QDate>
#include <QLocale>
#include <QString>

#include <array>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

namespace {

enum class Piece { Text, Day, Day2, Month, Month2, MonthName, Year };

struct FormPiece {
    Piece piece;
    std::wstring text;  // of a Text piece
};

// A form read into its pieces, with the month names it writes in its language.
struct ReadForm {
    QString form;
    std::vector<FormPiece> pieces;
    std::array<std::wstring, 12> names;
};

// The pieces of a form made of days (d, dd), months (M, MM, MMM), whole years (yyyy) and text
// without letters; none for any other.
std::optional<std::vector<FormPiece>> pieces_of(const QString& form) {
    std::vector<FormPiece> pieces;
    for (qsizetype i = 0; i < form.size();) {
        const QChar c = form[i];
        qsizetype run = 1;
        while (i + run < form.size() && form[i + run] == c) ++run;
        Piece piece = Piece::Text;
        if (c == u'd' && run <= 2) piece = run == 1 ? Piece::Day : Piece::Day2;
        else if (c == u'M' && run <= 3) piece = std::array{Piece::Month, Piece::Month2, Piece::MonthName}[run - 1];
        else if (c == u'y' && run == 4) piece = Piece::Year;
        else if (c.isLetter() || c == u'\'') return std::nullopt;
        if (piece == Piece::Text) {
            const std::wstring text = form.mid(i, run).toStdWString();
            if (!pieces.empty() && pieces.back().piece == Piece::Text) pieces.back().text += text;
            else pieces.push_back({Piece::Text, text});
        } else {
            pieces.push_back({piece, {}});
        }
        i += run;
    }
    return pieces;
}

// The short form of the running language, read when the language or its form changed.
const ReadForm* short_form() {
    thread_local std::array<std::optional<ReadForm>, 2> read;
    thread_local std::array<QString, 2> unreadable;
    const std::size_t language = platform_language() == 1 ? 1 : 0;
    const QString form = platform::services::short_date_format();
    std::optional<ReadForm>& slot = read[language];
    if (slot && slot->form == form) return &*slot;
    if (!unreadable[language].isNull() && unreadable[language] == form) return nullptr;
    const std::optional<std::vector<FormPiece>> pieces = pieces_of(form);
    if (!pieces) {
        unreadable[language] = form;
        return nullptr;
    }
    ReadForm made{form, *pieces, {}};
    const QLocale locale = platform::services::date_locale();
    for (int month = 1; month <= 12; ++month)
        made.names[static_cast<std::size_t>(month - 1)] = locale.toString(QDate(2000, month, 15), QStringLiteral("MMM")).toStdWString();
    slot = std::move(made);
    return &*slot;
}

void put_number(std::wstring& out, int value, int digits) {
    wchar_t text[8];
    int n = 0;
    do {
        text[n++] = static_cast<wchar_t>(L'0' + value % 10);
        value /= 10;
    } while (value > 0 && n < 8);
    while (n < digits) text[n++] = L'0';
    while (n > 0) out += text[--n];
}

// A valid date in the form's pieces, into out.
void write(const ReadForm& form, const SYSTEMTIME& day, std::wstring& out) {
    out.clear();
    for (const FormPiece& p : form.pieces) {
        switch (p.piece) {
        case Piece::Text: out += p.text; break;
        case Piece::Day: put_number(out, day.wDay, 1); break;
        case Piece::Day2: put_number(out, day.wDay, 2); break;
        case Piece::Month: put_number(out, day.wMonth, 1); break;
        case Piece::Month2: put_number(out, day.wMonth, 2); break;
        case Piece::MonthName: out += form.names[static_cast<std::size_t>(day.wMonth - 1)]; break;
        case Piece::Year: put_number(out, day.wYear, 4); break;
        }
    }
}

// The text into the caller's room: its length with the terminator, or 0 for a room too small.
int copied(const std::wstring& text, LPWSTR out, int size) {
    const int needed = static_cast<int>(text.size()) + 1;
    if (size == 0) return needed;
    if (size < needed) return 0;
    std::wmemcpy(out, text.c_str(), text.size() + 1);
    return needed;
}

}  // namespace

int GetDateFormatW(LCID, DWORD flags, const SYSTEMTIME* date, LPCWSTR picture, LPWSTR out, int size) {
    if (size < 0 || (size > 0 && out == nullptr)) return 0;
    const bool short_date = picture == nullptr && (flags & DATE_LONGDATE) == 0;
    // The text made last, its room used again.
    thread_local std::wstring wide;
    if (short_date && date != nullptr && date->wYear > 0 && QDate::isValid(date->wYear, date->wMonth, date->wDay)) {
        if (const ReadForm* read = short_form()) {
            write(*read, *date, wide);
            return copied(wide, out, size);
        }
    }
    const QDate day = date != nullptr ? QDate(date->wYear, date->wMonth, date->wDay) : QDate::currentDate();
    if (!day.isValid()) return 0;
    const QString form = picture != nullptr               ? QString::fromWCharArray(picture)
                         : (flags & DATE_LONGDATE) != 0 ? platform::services::long_date_format()
                                                        : platform::services::short_date_format();
    wide = platform::services::date_locale().toString(day, form).toStdWString();
    return copied(wide, out, size);
}

// The language of the run and the message table of English/Russian pairs.
#include "texts/localization.h"

#include "calendar/holidays_file.h"
#include "platform/base/base_api.h"
#include "platform/base/win_types.h"
#include "settings/data_files.h"
#include "settings/registry_settings.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>

using namespace std::string_view_literals;

namespace {

// Names the value under kProgramKey that write_language stores and read_language looks up; both
// have to use the same name, or a stored choice would not be found at the next start.
constexpr const wchar_t* kLangValue = L"Lang";

// Two entries per message, English then Russian: the text of a message is at index x 2 + language.
// The views keep the full length, so the filter entry keeps its embedded NULs.
constexpr std::array kMessages = {
    L"Error"sv, L"Ошибка"sv, // 0
    L"Can't open holidays file"sv, L"Не могу открыть файл праздников"sv, // 1
    L"Holidays file has wrong format"sv, L"Неверный формат файла праздников"sv, // 2
    L"Wrong version holidays file format"sv, L"Неверная версия формата файла праздников"sv, // 3
    L"Can't read holidays file"sv, L"Не могу прочитать файл праздников"sv, // 4
    L"In section 'workdays' every work day mast have only one year"sv, L"В разделе workdays год у каждого форсированного рабочего дня должен быть один"sv, // 5
    L"Can't open file"sv, L"Не могу открыть файл"sv, // 6
    L"Wrong file format"sv, L"Неверный формат файла"sv, // 7
    L"Wrong file version"sv, L"Неверная версия файла"sv, // 8
    L"IO Error"sv, L"Ошибка ввода/вывода"sv, // 9
    L"Wrong Calculation ID"sv, L"Неверный идентификатор расчета"sv, // 10
    L"Summary calculation"sv, L"Сводный расчет"sv, // 11
    L"Calculation end date must be greater last date of debt"sv, L"Дата окончания расчета должна быть больше последней даты долга"sv, // 12
    L"Date"sv, L"Дата"sv, // 13
    L"Amount"sv, L"Сумма"sv, // 14
    L"Interest"sv, L"Процент"sv, // 15
    L"Debt"sv, L"Долг"sv, // 16
    L"Debt amount increase"sv, L"Увеличение суммы долга"sv, // 17
    L"Debt amount decrease"sv, L"Уменьшение суммы долга"sv, // 18
    L"bill"sv, L"накладная"sv, // 19
    L"invoice"sv, L"счет-фактура"sv, // 20
    L"act"sv, L"акт"sv, // 21
    L"account"sv, L"счет"sv, // 22
    L"quittance"sv, L"расписка"sv, // 23
    L"Edit record"sv, L"Редактировать запись"sv, // 24
    L"Add record"sv, L"Добавить запись"sv, // 25
    L"Delete record?"sv, L"Удалить запись?"sv, // 26
    L"Confirm"sv, L"Подтвердите"sv, // 27
    L"Calculation result"sv, L"Результат расчета"sv, // 28
    L"Calculation settings"sv, L"Настройки расчета"sv, // 29
    L"Waiting integer number"sv, L"Ожидается целое число"sv, // 30
    L"Waiting real number"sv, L"Ожидается вещественное число"sv, // 31
    L"Formula editor (interest per year)"sv, L"Редактор формулы (процент в год)"sv, // 32
    L"Formula editor (interest per month)"sv, L"Редактор формулы (процент в месяц)"sv, // 33
    L"To activate changes you need to overload the program."sv, L"Чтобы изменения вступили в силу, требуется перезагрузка программы."sv, // 34
    L"Save changes?"sv, L"Сохранить изменения?"sv, // 35
    // A file-dialog filter: description and pattern, each NUL-terminated, and a closing NUL.
    L"Calculation (*.kbx)\0*.kbx\0\0"sv, L"Расчет (*.kbx)\0*.kbx\0\0"sv, // 36
    L"Open calculation"sv, L"Открыть расчет"sv, // 37
    L"Save calculation"sv, L"Сохранить расчет"sv, // 38
    L""sv, L""sv, // 39: not used
    L""sv, L""sv, // 40: not used
    L""sv, L""sv, // 41: not used
    L""sv, L""sv, // 42: not used
    L""sv, L""sv, // 43: not used
    L"VAT calculation"sv, L"Работа с НДС"sv, // 44
    L"State tax"sv, L"Госпошлина"sv, // 45
    L"Calculation properties"sv, L"Свойства расчета"sv, // 46
    L"Simple calculation"sv, L"Простой расчет"sv, // 47
    L"Create debt date greater discharge of debt date"sv, L"Дата возникновения долга больше даты погашения."sv, // 48
    L"Calculation formula: "sv, L"Формула расчета: "sv, // 49
    L"Interest amount = (Date2-Date1) * Debt amount * Interest rate / 100"sv, L"Сумма процентов = (Дата2-Дата1) * Сумма долга * Ставка процентов / 100"sv, // 50
    L"Interest amount = (Date2-Date1) * Debt amount * Interest rate / "sv, L"Сумма процентов = (Дата2-Дата1) * Сумма долга * Ставка процентов / "sv, // 51
    L"VAT: "sv, L"НДС: "sv, // 52
    L"discard"sv, L"не учитывается"sv, // 53
    L"Days calculation"sv, L"Подсчет дней"sv, // 54
    L"Days calculation: "sv, L"Подсчет дней: "sv, // 55
    L"Calendar days"sv, L"Календарные дни"sv, // 56
    L"360/30 American method"sv, L"360/30 Американский метод"sv, // 57
    L"360/30 European method"sv, L"360/30 Европейский метод"sv, // 58
    L"Days off and holidays"sv, L"Выходные и праздничные дни"sv, // 59
    L"Work days"sv, L"Рабочие дни"sv, // 60
    L"5 working-day week is accepted."sv, L"В неделе учитывается два выходных"sv, // 61
    L"Week have one day off work"sv, L"В неделе учитывается один выходной"sv, // 62
    L"Include first period day"sv, L"Первый день периода включается"sv, // 63
    L"The first day of the period is excluded."sv, L"Первый день периода не включается"sv, // 64
    L"help\\help.htm"sv, L"help\\help_ru.htm"sv, // 65
    L"Calcs::load_holidays error"sv, L"Не могу загрузить файл с праздниками"sv, // 66
    L"VAT %.1f%%"sv, L"с НДС %.1f%%"sv, // 67
    L"* With misprint calculation: %.2lf"sv, L"* С учётом опечатки: %.2lf"sv, // 68
    L"The result is too large to be computed"sv, L"Результат слишком велик, чтобы его вычислить"sv, // 69
    L"Can't save settings: the settings file can't be read or written. Changes made now will not be kept."sv,
    L"Не могу сохранить настройки: файл настроек недоступен для чтения или записи. Сделанные сейчас изменения не сохранятся."sv, // 70
    L"Days\u2026"sv, L"Дни\u2026"sv, // 71
    L"VAT\u2026"sv, L"НДС\u2026"sv, // 72
    L"Result and state tax\u2026"sv, L"Результат и госпошлина\u2026"sv, // 73
    L"Debts and payments"sv, L"Долги и платежи"sv, // 74
    L"Keypad"sv, L"Клавиатура"sv, // 75
    L"Backspace"sv, L"Стереть"sv, // 76
    L"Minus"sv, L"Минус"sv, // 77
    L"Next field"sv, L"Следующее поле"sv, // 78
    L"Left"sv, L"Влево"sv, // 79
    L"Right"sv, L"Вправо"sv, // 80
    L"Close keypad"sv, L"Закрыть клавиатуру"sv, // 81
    L"Point"sv, L"Запятая"sv, // 82
    L"Penalty calculation"sv, L"Расчет неустойки"sv, // 83
    L"Breakdown by debt\u2026"sv, L"Расчет по долгу\u2026"sv, // 84
};
// Ties the table to kMessageCount: 85 messages need 170 entries. message_view checks a number
// against kMessageCount alone, so this equality is what keeps its index inside the array. A text
// added in one language only stops the build; two texts in swapped order do not.
static_assert(kMessages.size() == kMessageCount * 2);

// -1 until the language has been read (or set): the registry is read at most once.
int g_language = -1;

}  // namespace

namespace {

// Picks the index of the language, 1 for Russian and 0 for English, from the first variable that
// is set and not empty. With LC_MESSAGES=en_GB.UTF-8 and LANG=ru_RU.UTF-8 the answer is 0, because
// LANG is not reached.
int desktop_language()
{
    // The language the desktop speaks to its programs: the first of these that is set names it.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset, so the next name gets its turn. The null test has to
        // come first, since the second test reads through the pointer.
        if (value == nullptr || *value == '\0')
            continue;
        // Two letters decide, so country and encoding play no part: ru_UA.UTF-8 gives 1,
        // de_DE.UTF-8 gives 0. A value shorter than two letters, such as C, is compared as it is
        // and gives 0.
        return std::string_view(value).substr(0, 2) == "ru" ? 1 : 0;
    }
    return 0;
}

}  // namespace

// Leaves g_language alone, so it can be called at any moment to see what the next start would use.
// The caching is done by current_language.
int read_language()
{
    // The value is read into four bytes preset to 0, whatever type it was stored with; one that
    // does not fit them is no language. Only the values the program writes are taken: anything
    // else another tool stored means English. Until the user has chosen, the desktop's
    // language is the program's.
    HKEY key = nullptr;
    // Any failure to open the key counts as no choice made yet, not just a missing key. Nothing
    // has been opened on this path, so there is nothing to close.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kProgramKey, 0, 0, &key) != ERROR_SUCCESS)
        return desktop_language();
    DWORD stored = 0;
    DWORD type = REG_DWORD;
    // Goes in as the room available, four bytes. A longer value, say eight binary bytes, makes the
    // query fail instead of running past the variable.
    DWORD size = sizeof stored;
    const LONG rc = RegQueryValueExW(key, kLangValue, nullptr, &type, reinterpret_cast<BYTE*>(&stored), &size);
    // Closed before the result is looked at, so that both returns below leave no open handle.
    RegCloseKey(key);
    // A missing value alone falls back to the desktop. Other failures, such as a value that is too
    // long, go on to the last line and give English even on a Russian desktop.
    if (rc == ERROR_FILE_NOT_FOUND)
        return desktop_language();
    return rc == ERROR_SUCCESS && stored == 1 ? 1 : 0;
}

int current_language()
{
    // read_language answers 0 or 1, so the branch is taken once at most. If set_current_language
    // has run before the first lookup, the registry is not consulted for the running language at
    // all.
    if (g_language < 0)
        g_language = read_language();
    return g_language;
}

// Everything but 1 becomes 0, which keeps g_language a valid offset into a pair of the table.
// Passing -1 therefore selects English; it does not bring back the unread state.
void set_current_language(int lang) { g_language = lang == 1 ? 1 : 0; }

bool write_language(unsigned lang)
{
    // The parameter is unsigned, so a negative number converted on the way in arrives as a huge
    // one and is refused here too.
    if (lang > 1)
        return false;
    // A failed write is not reported: the next start simply keeps the old language.
    reg_set_dword(HKEY_CURRENT_USER, kProgramKey, kLangValue, static_cast<DWORD>(lang));
    return true;
}

// The Russian twin of a resource has to be numbered exactly 1000 above the English one: 2012 stays
// 2012 in English and becomes 3012 in Russian.
int localized_id(int id) { return id + 1000 * current_language(); }

std::wstring_view message_view(Message message)
{
    const int index = static_cast<int>(message);
    // A Message can be cast from any int, so the number is checked before it is used as an index.
    // The empty places 39 to 43 pass the check and yield their own empty texts.
    if (index < 0 || index >= kMessageCount)
        return L""sv;
    // FileCannotOpen, number 6, is entry 12 in English and 6 * 2 + 1 = 13 in Russian.
    return kMessages[static_cast<std::size_t>(index) * 2 + static_cast<std::size_t>(current_language())];
}

// The length is dropped here, which works because each view covers a whole string literal and so
// has a NUL right behind it. Read as a plain string, the file filter ends after its description.
const wchar_t* message_text(Message message) { return message_view(message).data(); }

// Codes 1 to 5 follow the order of messages 6 to 10, so the array below must keep that order. Code
// 0 gives the same "OK" in both languages.
const wchar_t* file_error_text(int code)
{
    // Taken once, in the language of the first lookup, and kept for the run.
    static const std::array<const wchar_t*, 6> texts = {
        L"OK",
        message_text(Message::FileCannotOpen),
        message_text(Message::FileWrongFormat),
        message_text(Message::FileWrongVersion),
        message_text(Message::FileIoError),
        message_text(Message::WrongCalculationId),
    };
    // The array above is filled before this check, so even a first call with a code out of range
    // settles the language of these texts.
    if (code < 0 || code >= static_cast<int>(texts.size()))
        return L"";
    return texts[static_cast<std::size_t>(code)];
}

// Returns a string of its own, so the result may outlive the two views. The language is looked up
// at each call, unlike in file_error_text.
std::wstring in_language(std::wstring_view english, std::wstring_view russian) {
    return std::wstring(current_language() == 1 ? russian : english);
}

// The switch has no default, which lets a compiler warn when a new result is added to the
// enumeration without a case here.
Message holidays_message(HolidaysFileResult result) {
    switch (result) {
    case HolidaysLoaded: return Message::Error;
    case HolidaysCannotOpen: return Message::HolidaysCannotOpen;
    case HolidaysWrongFormat: return Message::HolidaysWrongFormat;
    case HolidaysWrongVersion: return Message::HolidaysWrongVersion;
    case HolidaysReadError: return Message::HolidaysCannotRead;
    case HolidaysWorkdayYears: return Message::HolidaysWorkdayYears;
    case HolidaysLoadError: return Message::HolidaysLoadError;
    }
    // Reached for a number that matches none of the cases, which a cast to the enumeration can
    // produce.
    return Message::Error;
}

// Turns the table's relative path into a path among the shipped files. The text is copied first
// because the table is constant and the separators have to be changed.
std::wstring help_file_path() {
    std::wstring name = message_text(Message::HelpFile);
    std::ranges::replace(name, L'\\', L'/');
    return shipped_data_file(name);
}

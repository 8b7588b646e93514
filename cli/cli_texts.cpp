#include "cli/cli_texts.h"

#include "texts/localization.h"

#include <array>
#include <cstddef>

using namespace std::string_view_literals;

namespace {

struct TextPair {
    CliText id;
    std::wstring_view english;
    std::wstring_view russian;
};

constexpr std::array kTexts = {
    TextPair{CliText::Usage,
        L"Usage:\n"
        L"  tallimo-cli days START END [--method M] [--first-day] [--one-day-off] [HOLIDAYS] [--json]\n"
        L"  tallimo-cli simple --amount A --from START --to END [--rate R] [--per year|month|day]\n"
        L"                     [--denom N] [--vat RATE] [--method M] [--first-day] [--one-day-off]\n"
        L"                     [HOLIDAYS] [RATES] [--json]\n"
        L"  tallimo-cli open FILE.kbx [HOLIDAYS] [--report pdf|odt|html|csv --output PATH] [--json]\n"
        L"  tallimo-cli state-tax PRICE [--individual] [--date D] [--json]\n"
        L"  tallimo-cli vat AMOUNT [--rate RATE] [RATES] [--json]\n"
        L"  tallimo-cli fill-key-rate FILE.kbx --output OUT.kbx [--kind rate|1/300|1/150|FRACTION]\n"
        L"                     [--denom 365|year] [--moratorium FROM TO | --no-moratorium]\n"
        L"                     [HOLIDAYS] [RATES] [--json]\n"
        L"  tallimo-cli penalty FILE.kbx [--rules NAME] [--to D] [PENALTY] [--json]\n"
        L"                     [--report pdf|odt|html|csv --output PATH]\n"
        L"  tallimo-cli penalty --debts DEBTS.csv --payments PAYMENTS.csv --rules NAME --to D\n"
        L"                     [PENALTY] [BATCH] [--json]\n"
        L"  tallimo-cli --help | --version\n"
        L"\n"
        L"Commands:\n"
        L"  days        the number of days between two dates\n"
        L"  simple      the interest on one amount over one period (simple calculation)\n"
        L"  open        the results of a calculation file (.kbx) of any of its three kinds\n"
        L"  state-tax   the state court fee of a property claim\n"
        L"  vat         the VAT part of an amount that includes VAT\n"
        L"  fill-key-rate  a summary calculation filled in with the key rate in force on each day,\n"
        L"              written to OUT.kbx\n"
        L"  penalty     a penalty or interest under a rule set (penalty_rules.txt) on debts with due\n"
        L"              dates and payments: of a calculation file, or of two tables\n"
        L"\n"
        L"Dates are D.M.YYYY (5.3.2009) or YYYY-MM-DD (2009-03-05); numbers take a full stop (1180.50).\n"
        L"The text writes money and dates as the reports do (1,180,000.00 and 01.03.2024); --json\n"
        L"writes plain numbers (1180000) and D.M.YYYY dates.\n"
        L"\n"
        L"Day count:\n"
        L"  --method M        calendar (the default), us360, eu360, days-off, working, or 0 to 4\n"
        L"  --first-day       count the first day of the period\n"
        L"  --one-day-off     Sunday is the only day off a week (else Saturday and Sunday)\n"
        L"HOLIDAYS:\n"
        L"  --holidays FILE   read this holidays file\n"
        L"  --no-holidays     count weekends only\n"
        L"  (neither)         the holidays file beside the program: holidays_ru.txt under Russian\n"
        L"                    law, else holidays.txt; --law ru|general chooses the law instead of\n"
        L"                    the stored setting\n"
        L"RATES:\n"
        L"  --rates FILE      read this rates file; else rate_ru.txt or rate.txt beside the program\n"
        L"Simple calculation:\n"
        L"  --rate R          the interest rate in percent (default: the first refinancing rate)\n"
        L"  --per KIND        the rate is per year (the default), per month or per day\n"
        L"  --denom N         the days one unit of the rate spans (default 365, 30 or 1)\n"
        L"  --vat RATE        the amount includes VAT at RATE percent, which bears no interest\n"
        L"VAT:\n"
        L"  --rate RATE       the VAT rate in percent (default: the first VAT rate of the rates file)\n"
        L"State tax:\n"
        L"  --individual      the payer is an individual person (default: a corporate person)\n"
        L"  --date D          the day the claim or complaint is filed (default: today); from\n"
        L"                    9.9.2024 the present fees with complaints and court order, before it\n"
        L"                    the earlier scale\n"
        L"Reports (open):\n"
        L"  --report F        write the calculation as a document: pdf, odt, html, or csv (the table)\n"
        L"  --output PATH     where the report goes\n"
        L"Key rate periods (the dated key rates and the moratorium of the rates file):\n"
        L"  --output OUT.kbx  the filled calculation is written here (it may be FILE.kbx itself)\n"
        L"  --kind K          rate: the key rate per year (the default); 1/300, 1/150 or another\n"
        L"                    fraction of it a day (a penalty)\n"
        L"  --denom D         365 (the default) or year: 365 or 366 by the year of each day\n"
        L"  --moratorium FROM TO  no interest from FROM to TO, both included (default: the rates\n"
        L"                    file's moratorium); --no-moratorium: none\n"
        L"Penalty (the holidays and rates of Russian law unless --law says otherwise):\n"
        L"  --rules NAME      the rule set: 395, contract, contract-1/300, contract-1/150, housing,\n"
        L"                    tax-individual, tax-organisation, or one of your own\n"
        L"  --rules-file FILE read the rule sets from FILE instead of penalty_rules.txt\n"
        L"  --to D            the end date: the day of payment or of the calculation, counted\n"
        L"  --debts, --payments  tables of date;amount;document lines, ';'-separated, UTF-8, a\n"
        L"                    decimal comma or point, a header line optional; with an account\n"
        L"                    column first (account;date;amount;document) they are a batch\n"
        L"PENALTY:\n"
        L"  --keep-due-dates  a due date on a day off stays (else the next working day)\n"
        L"  --oldest-first    every payment to the oldest debt, even one naming a document\n"
        L"  --moratorium on|off  the rule set's optional moratorium (default: its own)\n"
        L"  --percent P       the contract's percent a day instead of the rule set's\n"
        L"  --cap C           at most C on each debt: none, a percent of it (10%) or an amount\n"
        L"BATCH (tables with an account column, each sorted by account, the same order in both):\n"
        L"  standard output: one CSV line account;debt;paid;left;penalty per account, in order;\n"
        L"  a bad line is named on standard error and skips its account only (exit status 2)\n"
        L"  --threads N       computing threads (default: one per core)\n"
        L"  --shard K/N       only the accounts of shard K of N (0 to N-1), for several machines:\n"
        L"    parallel 'tallimo-cli penalty --debts d.csv --payments p.csv --rules housing \\\n"
        L"      --to 30.6.2025 --shard {}/8 > part{}.csv' ::: 0 1 2 3 4 5 6 7\n"
        L"    (GNU parallel; or split the tables by account and run one command a part)\n"
        L"Every command:\n"
        L"  --json            print one JSON object instead of aligned text\n"
        L"  --lang en|ru      the language of texts and messages (default: the stored language)\n"
        L"\n"
        L"Exit status: 0 success; 1 bad input, a file error or a computation that cannot be done;\n"
        L"2 a usage error, or accounts of a penalty batch skipped.\n"sv,
        L"Вызов:\n"
        L"  tallimo-cli days НАЧАЛО КОНЕЦ [--method M] [--first-day] [--one-day-off] [ПРАЗДНИКИ] [--json]\n"
        L"  tallimo-cli simple --amount A --from НАЧАЛО --to КОНЕЦ [--rate R] [--per year|month|day]\n"
        L"                     [--denom N] [--vat СТАВКА] [--method M] [--first-day] [--one-day-off]\n"
        L"                     [ПРАЗДНИКИ] [СТАВКИ] [--json]\n"
        L"  tallimo-cli open ФАЙЛ.kbx [ПРАЗДНИКИ] [--report pdf|odt|html|csv --output ПУТЬ] [--json]\n"
        L"  tallimo-cli state-tax ЦЕНА [--individual] [--date Д] [--json]\n"
        L"  tallimo-cli vat СУММА [--rate СТАВКА] [СТАВКИ] [--json]\n"
        L"  tallimo-cli fill-key-rate ФАЙЛ.kbx --output ИТОГ.kbx [--kind rate|1/300|1/150|ДОЛЯ]\n"
        L"                     [--denom 365|year] [--moratorium С ПО | --no-moratorium]\n"
        L"                     [ПРАЗДНИКИ] [СТАВКИ] [--json]\n"
        L"  tallimo-cli penalty ФАЙЛ.kbx [--rules НАБОР] [--to Д] [НЕУСТОЙКА] [--json]\n"
        L"                     [--report pdf|odt|html|csv --output ПУТЬ]\n"
        L"  tallimo-cli penalty --debts ДОЛГИ.csv --payments ПЛАТЕЖИ.csv --rules НАБОР --to Д\n"
        L"                     [НЕУСТОЙКА] [ПАКЕТ] [--json]\n"
        L"  tallimo-cli --help | --version\n"
        L"\n"
        L"Команды:\n"
        L"  days        количество дней между двумя датами\n"
        L"  simple      проценты на одну сумму за один период (простой расчет)\n"
        L"  open        результаты файла расчета (.kbx) любого из трех видов\n"
        L"  state-tax   госпошлина по имущественному иску\n"
        L"  vat         НДС в сумме, включающей НДС\n"
        L"  fill-key-rate  сводный расчет, заполненный ключевой ставкой, действовавшей в каждый\n"
        L"              день, записывается в ИТОГ.kbx\n"
        L"  penalty     неустойка или проценты по набору правил (penalty_rules.txt) на долги со\n"
        L"              сроками оплаты и платежи: по файлу расчета или по двум таблицам\n"
        L"\n"
        L"Даты: Д.М.ГГГГ (5.3.2009) или ГГГГ-ММ-ДД (2009-03-05); числа пишутся с точкой (1180.50).\n"
        L"Текст пишет суммы и даты как отчеты (1 180 000,00 и 01.03.2024); --json пишет\n"
        L"простые числа (1180000) и даты Д.М.ГГГГ.\n"
        L"\n"
        L"Подсчет дней:\n"
        L"  --method M        calendar (по умолчанию), us360, eu360, days-off, working или 0-4\n"
        L"  --first-day       включать первый день периода\n"
        L"  --one-day-off     в неделе один выходной, воскресенье (иначе суббота и воскресенье)\n"
        L"ПРАЗДНИКИ:\n"
        L"  --holidays ФАЙЛ   читать этот файл праздников\n"
        L"  --no-holidays     учитывать только выходные\n"
        L"  (ни одного)       файл праздников рядом с программой: holidays_ru.txt по российскому\n"
        L"                    праву, иначе holidays.txt; --law ru|general выбирает право вместо\n"
        L"                    сохраненной настройки\n"
        L"СТАВКИ:\n"
        L"  --rates ФАЙЛ      читать этот файл ставок; иначе rate_ru.txt или rate.txt рядом с программой\n"
        L"Простой расчет:\n"
        L"  --rate R          процентная ставка (по умолчанию первая ставка рефинансирования)\n"
        L"  --per ВИД         ставка в год (по умолчанию), в месяц или в день\n"
        L"  --denom N         сколько дней в единице ставки (по умолчанию 365, 30 или 1)\n"
        L"  --vat СТАВКА      сумма включает НДС по этой ставке; на НДС проценты не начисляются\n"
        L"НДС:\n"
        L"  --rate СТАВКА     ставка НДС (по умолчанию первая ставка НДС файла ставок)\n"
        L"Госпошлина:\n"
        L"  --individual      плательщик - физическое лицо (по умолчанию юридическое)\n"
        L"  --date Д          день подачи иска или жалобы (по умолчанию сегодня); с 9.9.2024\n"
        L"                    действующие пошлины с жалобами и судебным приказом, ранее -\n"
        L"                    прежняя шкала\n"
        L"Отчеты (open):\n"
        L"  --report В        записать расчет как документ: pdf, odt, html или csv (только таблица)\n"
        L"  --output ПУТЬ     куда записать отчет\n"
        L"Периоды ключевой ставки (ключевые ставки по датам и мораторий из файла ставок):\n"
        L"  --output ИТОГ.kbx заполненный расчет записывается сюда (можно в сам ФАЙЛ.kbx)\n"
        L"  --kind ВИД        rate: ключевая ставка в год (по умолчанию); 1/300, 1/150 или другая\n"
        L"                    доля ставки в день (неустойка)\n"
        L"  --denom З         365 (по умолчанию) или year: 365 или 366 по году каждого дня\n"
        L"  --moratorium С ПО без процентов с С по ПО включительно (по умолчанию мораторий файла\n"
        L"                    ставок); --no-moratorium: без моратория\n"
        L"Неустойка (праздники и ставки по российскому праву, если --law не указывает иное):\n"
        L"  --rules НАБОР     набор правил: 395, contract, contract-1/300, contract-1/150, housing,\n"
        L"                    tax-individual, tax-organisation или свой\n"
        L"  --rules-file ФАЙЛ читать наборы правил из ФАЙЛА вместо penalty_rules.txt\n"
        L"  --to Д            дата окончания: день оплаты или расчета, включительно\n"
        L"  --debts, --payments  таблицы строк дата;сумма;документ через ';', UTF-8, десятичная\n"
        L"                    запятая или точка, строка заголовка по желанию; со столбцом\n"
        L"                    лицевого счета первым (счет;дата;сумма;документ) - пакетный расчет\n"
        L"НЕУСТОЙКА:\n"
        L"  --keep-due-dates  срок оплаты в выходной не переносится (иначе - следующий рабочий день)\n"
        L"  --oldest-first    каждый платеж - в самый старый долг, даже если он называет документ\n"
        L"  --moratorium on|off  необязательный мораторий набора (по умолчанию - как в наборе)\n"
        L"  --percent P       процент в день по договору вместо процента набора\n"
        L"  --cap C           не более C на каждый долг: none, процент долга (10%) или сумма\n"
        L"ПАКЕТ (таблицы со столбцом лицевого счета, обе отсортированы по счету в одном порядке):\n"
        L"  стандартный вывод: строка CSV счет;долг;оплачено;остаток;неустойка на каждый счет\n"
        L"  по порядку; неверная строка называется в потоке ошибок, пропускается только ее счет\n"
        L"  (код завершения 2)\n"
        L"  --threads N       потоков расчета (по умолчанию по одному на ядро)\n"
        L"  --shard K/N       только счета части K из N (от 0 до N-1), для нескольких машин:\n"
        L"    parallel 'tallimo-cli penalty --debts d.csv --payments p.csv --rules housing \\\n"
        L"      --to 30.6.2025 --shard {}/8 > part{}.csv' ::: 0 1 2 3 4 5 6 7\n"
        L"    (GNU parallel; или разделите таблицы по счетам и запустите команду на каждую часть)\n"
        L"Для всех команд:\n"
        L"  --json            вывести один объект JSON вместо выровненного текста\n"
        L"  --lang en|ru      язык текстов и сообщений (по умолчанию сохраненный язык)\n"
        L"\n"
        L"Код завершения: 0 успех; 1 неверные данные, ошибка файла или расчет невозможен;\n"
        L"2 неверный вызов или пропущены лицевые счета пакетного расчета неустойки.\n"sv},
    TextPair{CliText::NoCommand, L"no command given"sv, L"не указана команда"sv},
    TextPair{CliText::UnknownCommand, L"unknown command: %1"sv, L"неизвестная команда: %1"sv},
    TextPair{CliText::UnknownOption, L"unknown option for %1: %2"sv, L"неизвестный параметр команды %1: %2"sv},
    TextPair{CliText::MissingValue, L"%1 needs a value"sv, L"для %1 нужно значение"sv},
    TextPair{CliText::RepeatedOption, L"%1 is given twice"sv, L"%1 указан дважды"sv},
    TextPair{CliText::UnexpectedArgument, L"unexpected argument: %1"sv, L"лишний аргумент: %1"sv},
    TextPair{CliText::MissingArgument, L"%1 is missing"sv, L"не указан %1"sv},
    TextPair{CliText::ConflictingOptions, L"%1 and %2 cannot be used together"sv,
             L"%1 и %2 нельзя указывать вместе"sv},
    TextPair{CliText::BadDate, L"not a date for %1: %2 (D.M.YYYY or YYYY-MM-DD)"sv,
             L"неверная дата для %1: %2 (Д.М.ГГГГ или ГГГГ-ММ-ДД)"sv},
    TextPair{CliText::BadNumber, L"not a number for %1: %2"sv, L"неверное число для %1: %2"sv},
    TextPair{CliText::BadInteger, L"not a whole number for %1: %2"sv, L"неверное целое число для %1: %2"sv},
    TextPair{CliText::BadMethod,
             L"unknown day-count method: %1 (calendar, us360, eu360, days-off, working or 0 to 4)"sv,
             L"неизвестный способ подсчета дней: %1 (calendar, us360, eu360, days-off, working или 0-4)"sv},
    TextPair{CliText::BadRateKind, L"unknown rate kind: %1 (year, month or day)"sv,
             L"неизвестный вид ставки: %1 (year, month или day)"sv},
    TextPair{CliText::BadLaw, L"unknown law: %1 (ru or general)"sv, L"неизвестное право: %1 (ru или general)"sv},
    TextPair{CliText::BadLanguage, L"unknown language: %1 (en or ru)"sv, L"неизвестный язык: %1 (en или ru)"sv},
    TextPair{CliText::CantOpenRates, L"Can't open rates file"sv, L"Не могу открыть файл ставок"sv},
    TextPair{CliText::NoSuchFile, L"no such file"sv, L"нет такого файла"sv},
    TextPair{CliText::IsDirectory, L"is a folder, not a file"sv, L"это папка, а не файл"sv},
    TextPair{CliText::NoAccess, L"no access"sv, L"нет доступа"sv},
    TextPair{CliText::NoVatRate, L"the rates file lists no VAT rate: give --rate"sv,
             L"в файле ставок нет ставок НДС: укажите --rate"sv},
    TextPair{CliText::NotComputable, L"not computable"sv, L"не вычисляется"sv},
    TextPair{CliText::NotFinite,
             L"%1 is not a finite number: the figures overflow or divide by zero"sv,
             L"%1 — не конечное число: при вычислении произошло переполнение или деление на ноль"sv},
    TextPair{CliText::BadPenaltyKind, L"unknown kind: %1 (rate, 1/300, 1/150 or a fraction such as 1/365 or 0.002)"sv,
             L"неизвестный вид: %1 (rate, 1/300, 1/150 или доля, например 1/365 или 0.002)"sv},
    TextPair{CliText::BadDenominatorChoice, L"unknown denominator: %1 (365 or year)"sv,
             L"неизвестный знаменатель: %1 (365 или year)"sv},
    TextPair{CliText::BadMoratorium, L"the moratorium ends before it begins: %1 %2"sv,
             L"мораторий кончается раньше, чем начинается: %1 %2"sv},
    TextPair{CliText::NotSummary, L"not a summary calculation: %1"sv, L"это не сводный расчет: %1"sv},
    TextPair{CliText::BadReportFormat, L"unknown report format: %1 (pdf, odt, html or csv)"sv,
             L"неизвестный вид отчета: %1 (pdf, odt, html или csv)"sv},
    TextPair{CliText::NoPdf, L"this build makes no PDF or ODT reports: use html or csv"sv,
             L"эта сборка не создает отчеты PDF и ODT: укажите html или csv"sv},
    TextPair{CliText::NoReportOfDays, L"a report is made of a summary or a simple calculation"sv,
             L"отчет составляется по сводному или простому расчету"sv},
    // The labels of the panes' fields.
    TextPair{CliText::NumberOfDays, L"Number of days"sv, L"Количество дней"sv},
    TextPair{CliText::Days, L"Days"sv, L"Дней"sv},
    TextPair{CliText::VatAmount, L"VAT amount, Rbl"sv, L"Сумма НДС, руб"sv},
    TextPair{CliText::WithoutVat, L"Debt amount without VAT, Rbl"sv, L"Сумма долга без НДС, руб"sv},
    TextPair{CliText::VatRate, L"VAT rate, %"sv, L"Ставка НДС, %"sv},
    TextPair{CliText::TotalInterest, L"Total interest"sv, L"Итого процентов"sv},
    TextPair{CliText::TotalWithInterest, L"Total debt amount with interest"sv, L"Итого сумма долга с процентами"sv},
    TextPair{CliText::Denominator, L"Denominator"sv, L"Знаменатель"sv},
    TextPair{CliText::ArbitrationCourt, L"Court of arbitration state tax amount, Rbl"sv,
             L"Госпошлина в арбитражный суд, руб"sv},
    TextPair{CliText::GeneralCourt, L"Court of general jurisdiction state tax amount, Rbl"sv,
             L"Госпошлина в суд общей юрисдикции, руб"sv},
    TextPair{CliText::FirstInstance, L"First instance"sv, L"Первая инстанция"sv},
    TextPair{CliText::Appeal, L"Cassation/appeal"sv, L"Кассация/апелляция"sv},
    TextPair{CliText::AppealOnly, L"Appeal"sv, L"Апелляция"sv},
    TextPair{CliText::Cassation, L"Cassation"sv, L"Кассация"sv},
    TextPair{CliText::SupremeCourt, L"Cassation, Supreme Court"sv, L"Кассация в Верховный Суд"sv},
    TextPair{CliText::CourtOrder, L"Court order"sv, L"Судебный приказ"sv},
    TextPair{CliText::FilingDate, L"Filing date"sv, L"Дата подачи"sv},
    TextPair{CliText::Rate, L"Rate"sv, L"Ставка"sv},
    TextPair{CliText::PerYear, L"per year"sv, L"в год"sv},
    TextPair{CliText::PerMonth, L"per month"sv, L"в месяц"sv},
    TextPair{CliText::PerDay, L"per day"sv, L"в день"sv},
    TextPair{CliText::Document, L"Document"sv, L"Документ"sv},
    TextPair{CliText::EndDate, L"Calc end day"sv, L"Дата окончания расчета"sv},
    TextPair{CliText::DebtAmount, L"Debt amount"sv, L"Сумма долга"sv},
    TextPair{CliText::InterestAmount, L"Interest amount"sv, L"Сумма процентов"sv},
    TextPair{CliText::RecordsInserted, L"Key rate records added"sv, L"Добавлено записей ключевой ставки"sv},
    TextPair{CliText::DebtWithInterest, L"Debt amount with interest"sv, L"Сумма долга с процентами"sv},
};

// The table is in the order of the enumeration, so a text is found by its position.
constexpr bool in_enum_order()
{
    for (std::size_t i = 0; i < kTexts.size(); ++i)
        if (static_cast<std::size_t>(kTexts[i].id) != i)
            return false;
    return true;
}
static_assert(in_enum_order(), "the command line's texts must follow the order of CliText");
static_assert(kTexts.size() == static_cast<std::size_t>(CliText::DebtWithInterest) + 1,
              "every CliText needs its texts");

}  // namespace

std::wstring_view cli_text(CliText text)
{
    const TextPair& pair = kTexts[static_cast<std::size_t>(text)];
    return current_language() == 1 ? pair.russian : pair.english;
}

std::wstring cli_text(CliText text, std::initializer_list<std::wstring_view> args)
{
    const std::wstring_view pattern = cli_text(text);
    std::wstring out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const wchar_t c = pattern[i];
        if (c == L'%' && i + 1 < pattern.size() && pattern[i + 1] >= L'1' && pattern[i + 1] <= L'9') {
            const std::size_t n = static_cast<std::size_t>(pattern[i + 1] - L'1');
            if (n < args.size())
                out += *(args.begin() + n);
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

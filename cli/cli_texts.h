// The command line's own texts, in English and Russian: the usage, the messages about the command
// line itself and the labels of figures that the program's message table has no entry for (those
// are the panes' own labels). Everything else comes from the message table.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

enum class CliText {
    Usage,
    // Usage errors.
    NoCommand,
    UnknownCommand,
    UnknownOption,
    MissingValue,
    RepeatedOption,
    UnexpectedArgument,
    MissingArgument,
    ConflictingOptions,
    // Bad input.
    BadDate,
    BadNumber,
    BadInteger,
    BadMethod,
    BadRateKind,
    BadLaw,
    BadLanguage,
    CantOpenRates,
    NoSuchFile,
    IsDirectory,
    NoAccess,
    NoVatRate,
    NotComputable,
    NotFinite,
    BadPenaltyKind,
    BadDenominatorChoice,
    BadMoratorium,
    NotSummary,
    BadReportFormat,
    NoPdf,
    NoReportOfDays,
    // Labels.
    NumberOfDays,
    Days,
    VatAmount,
    WithoutVat,
    VatRate,
    TotalInterest,
    TotalWithInterest,
    Denominator,
    ArbitrationCourt,
    GeneralCourt,
    FirstInstance,
    Appeal,
    AppealOnly,
    Cassation,
    SupremeCourt,
    CourtOrder,
    FilingDate,
    Rate,
    PerYear,
    PerMonth,
    PerDay,
    Document,
    EndDate,
    DebtAmount,
    InterestAmount,
    RecordsInserted,
    DebtWithInterest,
};

// The text in the running language.
std::wstring_view cli_text(CliText text);
// The text with %1, %2 ... replaced by the arguments in order.
std::wstring cli_text(CliText text, std::initializer_list<std::wstring_view> args);

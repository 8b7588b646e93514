// The names of the program's messages. Each is an English/Russian pair of the message table
// (texts/localization.cpp); its number is its place in the table and in the files and answers
// that name it, so a new message is added at the end and none is ever renumbered.
#pragma once

enum class Message : int {
    Error = 0,
    HolidaysCannotOpen = 1,
    HolidaysWrongFormat = 2,
    HolidaysWrongVersion = 3,
    HolidaysCannotRead = 4,
    HolidaysWorkdayYears = 5,
    FileCannotOpen = 6,
    FileWrongFormat = 7,
    FileWrongVersion = 8,
    FileIoError = 9,
    WrongCalculationId = 10,
    SummaryCalculation = 11,  // the summary pane's title
    EndDateBeforeLastDebt = 12,
    ColumnDate = 13,
    ColumnAmount = 14,
    ColumnInterest = 15,
    ColumnDebt = 16,
    DebtIncrease = 17,
    DebtDecrease = 18,
    DocumentBill = 19,
    DocumentInvoice = 20,
    DocumentAct = 21,
    DocumentAccount = 22,
    DocumentQuittance = 23,
    EditRecord = 24,
    AddRecord = 25,
    DeleteRecordQuestion = 26,
    Confirm = 27,
    CalculationResult = 28,
    CalculationSettings = 29,
    WaitingInteger = 30,
    WaitingReal = 31,
    FormulaEditorPerYear = 32,
    FormulaEditorPerMonth = 33,
    RestartToApply = 34,
    SaveChanges = 35,
    CalculationFileFilter = 36,  // description and pattern, each NUL-terminated, and a closing NUL
    OpenCalculation = 37,
    SaveCalculation = 38,
    // 39 to 43 are empty places of the table.
    VatCalculation = 44,       // the VAT pane's title
    StateTax = 45,             // the state-tax pane's title
    CalculationProperties = 46,
    SimpleCalculation = 47,    // the simple pane's title
    DatesReversed = 48,
    FormulaLabel = 49,
    FormulaOverHundred = 50,
    FormulaOverDenominator = 51,
    VatLabel = 52,
    VatDiscarded = 53,
    DaysCalculation = 54,      // the days pane's title
    DaysCalculationLabel = 55,
    CalendarDays = 56,
    American360 = 57,
    European360 = 58,
    DaysOffAndHolidays = 59,
    WorkDays = 60,
    FiveDayWeek = 61,
    OneDayOffWeek = 62,
    FirstDayIncluded = 63,
    FirstDayExcluded = 64,
    HelpFile = 65,
    HolidaysLoadError = 66,
    VatPercent = 67,           // a printf format of the VAT percent
    MisprintFee = 68,          // a printf format of the fee
    TooLargeToCompute = 69,
    SettingsNotKept = 70,
    // What a screen reader calls the "..." buttons, by the dialog each opens.
    DaysButton = 71,
    VatButton = 72,
    ResultButton = 73,
    RecordsList = 74,  // what a screen reader calls the summary's list of records
    // What a screen reader calls the keypad and those of its keys that show no character.
    Keypad = 75,
    KeyBackspace = 76,
    KeyMinus = 77,
    KeyNextField = 78,
    KeyLeft = 79,
    KeyRight = 80,
    KeyCloseKeypad = 81,
    KeyDecimalSeparator = 82,  // the point in English, the comma in Russian
    PenaltyCalculation = 83,   // the penalty pane's title
    BreakdownButton = 84,      // what a screen reader calls the penalty pane's "..." button
};

// The number of places in the table (the last message + 1).
inline constexpr int kMessageCount = 85;

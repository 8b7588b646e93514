#include "files/calc_files.h"

#include "calculators/simple_calc.h"
#include "files/kbx_reader.h"
#include "files/kbx_writer.h"
#include "penalty/penalty_calculation.h"
#include "platform/base/base_api.h"
#include "platform/base/text_convert.h"
#include "rates/days_calc.h"
#include "summary/complex_calc.h"

#include <memory>
#include <optional>

namespace {

using DateRule = KbxReader::DateRule;

// The identification lines that tell the three kinds of file apart.
constexpr std::string_view kComplexCalcId = "id_calc=ComplexCalc";
constexpr std::string_view kSimpleCalcId = "id_calc=SimpleCalc";
constexpr std::string_view kDaysCalcId = "id_calc=DaysCalc";
constexpr std::string_view kPenaltyVersionKey = "penalty_ver";
constexpr std::string_view kPenaltyCalcId = "id_calc=PenaltyCalc";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Lets `prepare` run, then `read` through a line reader over the open file; every defect raised
// inside becomes its code (and anything unforeseen, exhausted memory first, an IO Error).
template <class Prepare, class Read>
IO_Error::ErrorCode read_stream(std::FILE* file, std::size_t buffer_size, Prepare prepare, Read read,
                                std::string_view version_key = "ver")
{
    try {
        prepare();
        KbxReader reader(file, buffer_size);
        reader.read_version(version_key);
        read(reader);
        return IO_Error::Success;
    } catch (const IO_Error& error) {
        return error.code();
    } catch (...) {
        return IO_Error::IoError;
    }
}

// Opens the file, lets `prepare` run once it is open, then reads it as read_stream does. The file
// is closed on every path.
template <class Prepare, class Read>
IO_Error::ErrorCode read_file(const std::wstring& path, std::size_t buffer_size, Prepare prepare, Read read,
                              std::string_view version_key = "ver")
{
    std::unique_ptr<std::FILE, FileCloser> file(_wfopen(path.c_str(), L"r"));
    if (!file) return IO_Error::OpenFailed;
    return read_stream(file.get(), buffer_size, prepare, read, version_key);
}

template <class Read>
IO_Error::ErrorCode read_file(const std::wstring& path, std::size_t buffer_size, Read read)
{
    return read_file(path, buffer_size, [] {}, read);
}

// Whether the reader takes back the lines written, read from memory into a calculation of its own.
template <class Calc, class Read>
bool reads_back(const KbxWriter& writer, std::size_t buffer_size, Read read, std::string_view version_key)
{
    std::string bytes = writer.content();
    std::unique_ptr<std::FILE, FileCloser> file(fmemopen(bytes.data(), bytes.size(), "r"));
    if (!file) return false;
    Calc calc;
    return read_stream(file.get(), buffer_size, [] {}, [&](KbxReader& reader) { read(reader, calc); }, version_key) ==
           IO_Error::Success;
}

KbxWriter start_file(std::size_t buffer_size, std::string_view id_line)
{
    KbxWriter writer(buffer_size);
    writer.put_line("ver=1");
    writer.put_line(id_line);
    return writer;
}

// Writers never throw either: exhausted memory while building the lines is an IO Error. A
// calculation its own reader would refuse (a rate that is no finite number, a denominator below
// one day) is not written, so that no save ever replaces a good file with one that cannot be
// opened again: WrongFormat, and the old file stays.
template <class Calc, class Write, class Read>
IO_Error::ErrorCode write_file(const std::wstring& path, std::size_t buffer_size, Write write, Read read,
                               std::string_view version_key = "ver")
{
    try {
        const KbxWriter writer = write(buffer_size);
        if (!reads_back<Calc>(writer, buffer_size, read, version_key)) return IO_Error::WrongFormat;
        return writer.save(path);
    } catch (...) {
        return IO_Error::IoError;
    }
}

// The report's header follows the lines of its kind, so that a reader that does not know it stops
// before it and opens the calculation as before; each field is a line of its own, written only when
// filled in. A line after them with a key this reader does not know is passed over as well.
struct HeaderKey {
    std::string_view key;
    std::wstring ReportHeader::*field;
};
constexpr HeaderKey kHeaderKeys[] = {
    {"report_title", &ReportHeader::title},           {"report_court", &ReportHeader::court},
    {"report_claimant", &ReportHeader::claimant},     {"report_respondent", &ReportHeader::respondent},
    {"report_case", &ReportHeader::case_number},      {"report_signed_by", &ReportHeader::signed_by},
};

void put_header(KbxWriter& writer, const ReportHeader& header)
{
    for (const HeaderKey& key : kHeaderKeys)
        if (!(header.*key.field).empty()) writer.put_text(key.key, header.*key.field);
}

ReportHeader read_header(KbxReader& reader)
{
    ReportHeader header;
    std::string key;
    std::wstring text;
    while (reader.read_extra_line(key, text))
        for (const HeaderKey& known : kHeaderKeys)
            if (key == known.key) header.*known.field = text;
    return header;
}

DebtRecord read_record(KbxReader& reader)
{
    DebtRecord record;
    record.date = reader.read_date("date", DateRule::Required);
    record.id_percent = reader.read_int("id_percent");
    record.ymd_percent = reader.read_real("ymd_percent");
    record.denom_days = reader.read_int("denom_days");
    // Only a hand-edited file holds a denominator below one day, and interest over it would
    // divide by zero or turn its sign.
    if (record.denom_days < 1) throw IO_Error(IO_Error::WrongFormat);
    record.amount = reader.read_real("amount");
    record.doc_name = reader.read_text("doc_name");
    record.doc_number = reader.read_text("doc_number");
    record.doc_date = reader.read_date("doc_date", DateRule::MayBeNone);
    record.doc_rem = reader.read_text("doc_rem");
    return record;
}

// The lines of each kind after its version line, read and written.
void read_complex_lines(KbxReader& reader, ComplexCalc& calc)
{
    reader.read_id(kComplexCalcId);
    CalcSettings& settings = calc.settings;
    settings.nds_enable = reader.read_flag("nds_enable");
    settings.nds_percent = reader.read_real("nds_percent");
    settings.calc_Saturday = reader.read_flag("calc_Saturday");
    settings.cond = reader.read_int("cond");
    calc.end_date = reader.read_date("end_date", DateRule::MayBeNone);
    // The count is not trusted with an allocation: a block that is not there stops the
    // reading long before a huge count could matter.
    const std::int32_t count = reader.read_int("count_recs");
    for (std::int32_t i = 0; i < count; ++i) calc.records.append(read_record(reader));
    calc.report_header = read_header(reader);
}

KbxWriter complex_lines(std::size_t buffer_size, const ComplexCalc& calc)
{
    KbxWriter writer = start_file(buffer_size, kComplexCalcId);
    const CalcSettings& settings = calc.settings;
    writer.put_flag("nds_enable", settings.nds_enable);
    writer.put_real("nds_percent", settings.nds_percent);
    writer.put_flag("calc_Saturday", settings.calc_Saturday);
    writer.put_int("cond", settings.cond);
    writer.put_date("end_date", calc.end_date);
    writer.put_int("count_recs", static_cast<std::int32_t>(calc.records.size()));
    for (std::size_t i = 0; i < calc.records.size(); ++i) {
        const DebtRecord& record = calc.records[i];
        writer.put_date("date", record.date);
        writer.put_int("id_percent", record.id_percent);
        writer.put_real("ymd_percent", record.ymd_percent);
        writer.put_int("denom_days", record.denom_days);
        writer.put_real("amount", record.amount);
        writer.put_text("doc_name", record.doc_name);
        writer.put_text("doc_number", record.doc_number);
        writer.put_date("doc_date", record.doc_date);
        writer.put_text("doc_rem", record.doc_rem);
    }
    put_header(writer, calc.report_header);
    return writer;
}

void read_simple_lines(KbxReader& reader, SimpleCalc& calc)
{
    reader.read_id(kSimpleCalcId);
    calc.start_date = reader.read_date("start_date", DateRule::Required);
    calc.end_date = reader.read_date("end_date", DateRule::Required);
    calc.id_percent = reader.read_int("id_percent");
    calc.ymd_percent = reader.read_real("ymd_percent");
    calc.denom_days = reader.read_int("denom_days");
    calc.amount = reader.read_real("amount");
    calc.nds_enable = reader.read_flag("nds_enable");
    calc.nds_percent = reader.read_real("nds_percent");
    calc.calc_first_day = reader.read_flag("calc_first_day");
    calc.calc_Saturday = reader.read_flag("calc_Saturday");
    calc.cond = reader.read_int("cond");
    // Whatever else follows is passed over: the simple calculation always offers the first day.
    calc.report_header = read_header(reader);
    calc.enabled_calc_first_day = true;
}

KbxWriter simple_lines(std::size_t buffer_size, const SimpleCalc& calc)
{
    KbxWriter writer = start_file(buffer_size, kSimpleCalcId);
    writer.put_date("start_date", calc.start_date);
    writer.put_date("end_date", calc.end_date);
    writer.put_int("id_percent", calc.id_percent);
    writer.put_real("ymd_percent", calc.ymd_percent);
    writer.put_int("denom_days", calc.denom_days);
    writer.put_real("amount", calc.amount);
    writer.put_flag("nds_enable", calc.nds_enable);
    writer.put_real("nds_percent", calc.nds_percent);
    writer.put_flag("calc_first_day", calc.calc_first_day);
    writer.put_flag("calc_Saturday", calc.calc_Saturday);
    writer.put_int("cond", calc.cond);
    put_header(writer, calc.report_header);
    return writer;
}

void read_days_lines(KbxReader& reader, DaysCalc& calc)
{
    reader.read_id(kDaysCalcId);
    calc.start_date = reader.read_date("start_date", DateRule::Required);
    calc.end_date = reader.read_date("end_date", DateRule::Required);
    calc.calc_first_day = reader.read_flag("calc_first_day");
    calc.calc_Saturday = reader.read_flag("calc_Saturday");
    calc.cond = reader.read_int("cond");
    calc.enabled_calc_first_day = reader.read_flag("enabled_calc_first_day");
}

KbxWriter days_lines(std::size_t buffer_size, const DaysCalc& calc)
{
    KbxWriter writer = start_file(buffer_size, kDaysCalcId);
    writer.put_date("start_date", calc.start_date);
    writer.put_date("end_date", calc.end_date);
    writer.put_flag("calc_first_day", calc.calc_first_day);
    writer.put_flag("calc_Saturday", calc.calc_Saturday);
    writer.put_int("cond", calc.cond);
    writer.put_flag("enabled_calc_first_day", calc.enabled_calc_first_day);
    return writer;
}

std::optional<PenaltyCap> cap_of(const std::wstring& text)
{
    const std::string value = to_utf8(text);
    if (value.empty()) return std::nullopt;
    if (value == "none") return PenaltyCap{};
    if (value.back() == '%') {
        const auto percent = read_percent(std::string_view(value).substr(0, value.size() - 1));
        if (percent && *percent > 0) return PenaltyCap{PenaltyCap::Kind::PercentOfDebt, *percent, 0};
    } else if (const auto amount = read_kopecks(value); amount && *amount > 0) {
        return PenaltyCap{PenaltyCap::Kind::Amount, 0, *amount};
    }
    throw IO_Error(IO_Error::WrongFormat);
}

std::wstring cap_text(const std::optional<PenaltyCap>& cap)
{
    if (!cap) return L"";
    switch (cap->kind) {
        case PenaltyCap::Kind::None: return L"none";
        case PenaltyCap::Kind::PercentOfDebt: return from_utf8(percent_text(cap->percent)) + L"%";
        case PenaltyCap::Kind::Amount: return from_utf8(kopecks_text(cap->amount));
    }
    return L"";
}

void read_penalty_lines(KbxReader& reader, PenaltyCalculation& calc)
{
    reader.read_id(kPenaltyCalcId);
    calc.rules = to_utf8(reader.read_text("rules"));
    if (calc.rules.empty()) throw IO_Error(IO_Error::WrongFormat);
    calc.end_date = reader.read_date("end_date", DateRule::Required);
    calc.move_due_date = reader.read_flag("move_due_date");
    calc.pay_named_debt = reader.read_flag("pay_named_debt");
    calc.moratorium = reader.read_int("moratorium");
    if (calc.moratorium < -1 || calc.moratorium > 1) throw IO_Error(IO_Error::WrongFormat);
    const std::string percent = to_utf8(reader.read_text("percent"));
    calc.fixed_percent.reset();
    if (!percent.empty()) {
        calc.fixed_percent = read_percent(percent);
        if (!calc.fixed_percent || *calc.fixed_percent < 0) throw IO_Error(IO_Error::WrongFormat);
    }
    calc.cap = cap_of(reader.read_text("cap"));
    const std::int32_t count = reader.read_int("count_recs");
    calc.entries.clear();
    for (std::int32_t i = 0; i < count; ++i) {
        PenaltyEntry entry;
        const std::wstring kind = reader.read_text("kind");
        if (kind != L"debt" && kind != L"payment") throw IO_Error(IO_Error::WrongFormat);
        entry.kind = kind == L"debt" ? PenaltyEntry::Kind::Debt : PenaltyEntry::Kind::Payment;
        entry.date = reader.read_date("date", DateRule::Required);
        const auto amount = read_kopecks(to_utf8(reader.read_text("amount")));
        if (!amount || *amount < 0) throw IO_Error(IO_Error::WrongFormat);
        entry.amount = *amount;
        entry.document = reader.read_text("document");
        calc.entries.push_back(std::move(entry));
    }
    calc.report_header = read_header(reader);
}

KbxWriter penalty_lines(std::size_t buffer_size, const PenaltyCalculation& calc)
{
    KbxWriter writer(buffer_size);
    writer.put_line(std::string(kPenaltyVersionKey) + "=1");
    writer.put_line(kPenaltyCalcId);
    writer.put_text("rules", from_utf8(calc.rules));
    writer.put_date("end_date", calc.end_date);
    writer.put_flag("move_due_date", calc.move_due_date);
    writer.put_flag("pay_named_debt", calc.pay_named_debt);
    writer.put_int("moratorium", calc.moratorium);
    writer.put_text("percent", calc.fixed_percent ? from_utf8(percent_text(*calc.fixed_percent)) : L"");
    writer.put_text("cap", cap_text(calc.cap));
    writer.put_int("count_recs", static_cast<std::int32_t>(calc.entries.size()));
    for (const PenaltyEntry& e : calc.entries) {
        writer.put_text("kind", e.kind == PenaltyEntry::Kind::Debt ? L"debt" : L"payment");
        writer.put_date("date", e.date);
        writer.put_text("amount", from_utf8(kopecks_text(e.amount)));
        writer.put_text("document", e.document);
    }
    put_header(writer, calc.report_header);
    return writer;
}

// Whether the file's first line is that of the other kinds: "ver=" after an optional byte-order
// mark; none when the file cannot be opened.
std::optional<bool> starts_as_other_kind(const std::wstring& path)
{
    std::unique_ptr<std::FILE, FileCloser> file(_wfopen(path.c_str(), L"r"));
    if (!file) return std::nullopt;
    char start[8] = {};
    const std::size_t got = std::fread(start, 1, sizeof start, file.get());
    std::string_view head(start, got);
    if (head.starts_with("\xEF\xBB\xBF")) head.remove_prefix(3);
    return head.starts_with("ver=");
}

} // namespace

IO_Error::ErrorCode read_penalty_calc(const std::wstring& path, PenaltyCalculation& calc)
{
    if (starts_as_other_kind(path).value_or(false)) return IO_Error::WrongCalcId;
    return read_file(
        path, KbxReader::summary_buffer, [] {}, [&](KbxReader& reader) { read_penalty_lines(reader, calc); }, kPenaltyVersionKey);
}

IO_Error::ErrorCode write_penalty_calc(const std::wstring& path, const PenaltyCalculation& calc)
{
    return write_file<PenaltyCalculation>(
        path, KbxReader::summary_buffer, [&](std::size_t size) { return penalty_lines(size, calc); }, read_penalty_lines,
        kPenaltyVersionKey);
}

IO_Error::ErrorCode read_complex_calc(const std::wstring& path, ComplexCalc& calc, const RateTables& rates)
{
    return read_file(
        path, KbxReader::summary_buffer, [&] { calc.reset(rates); },
        [&](KbxReader& reader) { read_complex_lines(reader, calc); });
}

IO_Error::ErrorCode write_complex_calc(const std::wstring& path, const ComplexCalc& calc)
{
    return write_file<ComplexCalc>(
        path, KbxReader::summary_buffer, [&](std::size_t size) { return complex_lines(size, calc); }, read_complex_lines);
}

IO_Error::ErrorCode read_simple_calc(const std::wstring& path, SimpleCalc& calc)
{
    return read_file(path, KbxReader::small_buffer, [&](KbxReader& reader) { read_simple_lines(reader, calc); });
}

IO_Error::ErrorCode write_simple_calc(const std::wstring& path, const SimpleCalc& calc)
{
    return write_file<SimpleCalc>(
        path, KbxReader::small_buffer, [&](std::size_t size) { return simple_lines(size, calc); }, read_simple_lines);
}

IO_Error::ErrorCode read_days_calc(const std::wstring& path, DaysCalc& calc)
{
    return read_file(path, KbxReader::small_buffer, [&](KbxReader& reader) { read_days_lines(reader, calc); });
}

IO_Error::ErrorCode write_days_calc(const std::wstring& path, const DaysCalc& calc)
{
    return write_file<DaysCalc>(
        path, KbxReader::small_buffer, [&](std::size_t size) { return days_lines(size, calc); }, read_days_lines);
}

OpenedCalc probe_calc_kind(const std::wstring& path)
{
    struct KindLine {
        CalcKind kind;
        std::string_view id_line;
    };
    static constexpr KindLine kinds[] = {
        {CalcKind::Summary, kComplexCalcId},
        {CalcKind::Simple, kSimpleCalcId},
        {CalcKind::Days, kDaysCalcId},
    };
    // A file that does not begin with "ver=" can only be a penalty calculation, or nothing.
    if (!starts_as_other_kind(path).value_or(true)) {
        const IO_Error::ErrorCode code = read_file(
            path, KbxReader::small_buffer, [] {}, [&](KbxReader& reader) { reader.read_id(kPenaltyCalcId); }, kPenaltyVersionKey);
        if (code != IO_Error::WrongFormat) return {code, CalcKind::Penalty};
    }
    OpenedCalc probed{IO_Error::WrongCalcId, CalcKind::Days};
    for (const KindLine& line : kinds) {
        probed = {read_file(path, KbxReader::small_buffer, [&](KbxReader& reader) { reader.read_id(line.id_line); }),
                  line.kind};
        if (probed.code != IO_Error::WrongCalcId) break;
    }
    return probed;
}

OpenedCalc open_calc_file(const std::wstring& path, ComplexCalc& summary, SimpleCalc& simple,
                          DaysCalc& days, const RateTables& rates)
{
    IO_Error::ErrorCode code = read_complex_calc(path, summary, rates);
    if (code != IO_Error::WrongCalcId) return {code, CalcKind::Summary};
    code = read_simple_calc(path, simple);
    if (code != IO_Error::WrongCalcId) return {code, CalcKind::Simple};
    return {read_days_calc(path, days), CalcKind::Days};
}

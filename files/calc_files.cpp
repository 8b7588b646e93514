#include "files/calc_files.h"

#include "calculators/simple_calc.h"
#include "files/kbx_reader.h"
#include "files/kbx_writer.h"
#include "platform/base/base_api.h"
#include "rates/days_calc.h"
#include "summary/complex_calc.h"

#include <memory>

namespace {

using DateRule = KbxReader::DateRule;

// The identification lines that tell the three kinds of file apart.
constexpr std::string_view kComplexCalcId = "id_calc=ComplexCalc";
constexpr std::string_view kSimpleCalcId = "id_calc=SimpleCalc";
constexpr std::string_view kDaysCalcId = "id_calc=DaysCalc";

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Opens the file, lets `prepare` run once it is open, then `read` through a line reader; every
// defect raised inside becomes its code (and anything unforeseen, exhausted memory first, an
// IO Error). The file is closed on every path.
template <class Prepare, class Read>
IO_Error::ErrorCode read_file(const std::wstring& path, std::size_t buffer_size, Prepare prepare, Read read)
{
    std::unique_ptr<std::FILE, FileCloser> file(_wfopen(path.c_str(), L"r"));
    if (!file) return IO_Error::OpenFailed;
    try {
        prepare();
        KbxReader reader(file.get(), buffer_size);
        reader.read_version();
        read(reader);
        return IO_Error::Success;
    } catch (const IO_Error& error) {
        return error.code();
    } catch (...) {
        return IO_Error::IoError;
    }
}

template <class Read>
IO_Error::ErrorCode read_file(const std::wstring& path, std::size_t buffer_size, Read read)
{
    return read_file(path, buffer_size, [] {}, read);
}

KbxWriter start_file(std::size_t buffer_size, std::string_view id_line)
{
    KbxWriter writer(buffer_size);
    writer.put_line("ver=1");
    writer.put_line(id_line);
    return writer;
}

// Writers never throw either: exhausted memory while building the lines is an IO Error.
template <class Write>
IO_Error::ErrorCode write_file(const std::wstring& path, Write write)
{
    try {
        return write().save(path);
    } catch (...) {
        return IO_Error::IoError;
    }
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

} // namespace

IO_Error::ErrorCode read_complex_calc(const std::wstring& path, ComplexCalc& calc, const RateTables& rates)
{
    return read_file(
        path, KbxReader::summary_buffer, [&] { calc.reset(rates); },
        [&](KbxReader& reader) {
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
        });
}

IO_Error::ErrorCode write_complex_calc(const std::wstring& path, const ComplexCalc& calc)
{
    return write_file(path, [&] {
        KbxWriter writer = start_file(KbxReader::summary_buffer, kComplexCalcId);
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
        return writer;
    });
}

IO_Error::ErrorCode read_simple_calc(const std::wstring& path, SimpleCalc& calc)
{
    return read_file(path, KbxReader::small_buffer, [&](KbxReader& reader) {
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
        // Whatever follows is passed over: the simple calculation always offers the first day.
        reader.skip_line();
        calc.enabled_calc_first_day = true;
    });
}

IO_Error::ErrorCode write_simple_calc(const std::wstring& path, const SimpleCalc& calc)
{
    return write_file(path, [&] {
        KbxWriter writer = start_file(KbxReader::small_buffer, kSimpleCalcId);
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
        return writer;
    });
}

IO_Error::ErrorCode read_days_calc(const std::wstring& path, DaysCalc& calc)
{
    return read_file(path, KbxReader::small_buffer, [&](KbxReader& reader) {
        reader.read_id(kDaysCalcId);
        calc.start_date = to_system_time(reader.read_date("start_date", DateRule::Required));
        calc.end_date = to_system_time(reader.read_date("end_date", DateRule::Required));
        calc.calc_first_day = reader.read_flag("calc_first_day");
        calc.calc_Saturday = reader.read_flag("calc_Saturday");
        calc.cond = reader.read_int("cond");
        calc.enabled_calc_first_day = reader.read_flag("enabled_calc_first_day");
    });
}

IO_Error::ErrorCode write_days_calc(const std::wstring& path, const DaysCalc& calc)
{
    return write_file(path, [&] {
        KbxWriter writer = start_file(KbxReader::small_buffer, kDaysCalcId);
        writer.put_date("start_date", from_system_time(calc.start_date));
        writer.put_date("end_date", from_system_time(calc.end_date));
        writer.put_flag("calc_first_day", calc.calc_first_day);
        writer.put_flag("calc_Saturday", calc.calc_Saturday);
        writer.put_int("cond", calc.cond);
        writer.put_flag("enabled_calc_first_day", calc.enabled_calc_first_day);
        return writer;
    });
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

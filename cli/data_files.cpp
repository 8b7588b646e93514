#include "cli/data_files.h"

#include "calendar/calcs.h"
#include "calendar/holidays_file.h"
#include "settings/law_setting.h"
#include "cli/cli_error.h"
#include "cli/cli_texts.h"
#include "platform/base/base_api.h"
#include "platform/base/text_convert.h"
#include "rates/rate_tables.h"
#include "texts/localization.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

const std::vector<OptionSpec> kHolidaysOptions = {{"--holidays", 1}, {"--no-holidays", 0}, {"--law", 1}};
const std::vector<OptionSpec> kRatesOptions = {{"--rates", 1}, {"--law", 1}};

namespace {

// The law that chooses the program's own data files: --law, else the stored setting.
bool russian_law(const ParsedArgs& args)
{
    const std::string* law = args.value("--law");
    if (!law)
        return russian_law_selected();
    if (*law == "ru")
        return true;
    if (*law == "general")
        return false;
    throw InputError(cli_text(CliText::BadLaw, {arg_text(*law)}));
}

}  // namespace

void require_readable_file(const std::wstring& path, std::wstring_view cannot_open)
{
    // _wfopen opens real files only; errno says why it did not.
    if (std::FILE* f = _wfopen(path.c_str(), L"rb")) {
        std::fclose(f);
        return;
    }
    std::wstring reason;
    if (errno == EISDIR) {
        reason = cli_text(CliText::IsDirectory);
    } else if (errno == ENOENT || errno == ENOTDIR) {
        reason = cli_text(CliText::NoSuchFile);
    } else if (errno == EACCES || errno == EPERM) {
        reason = cli_text(CliText::NoAccess);
    } else {
        reason = from_utf8(std::strerror(errno));
    }
    throw InputError(std::wstring(cannot_open) + L": " + path + L": " + reason);
}

std::wstring load_holidays(const ParsedArgs& args, Calcs& calcs)
{
    if (args.has("--holidays") && args.has("--no-holidays"))
        throw UsageError(cli_text(CliText::ConflictingOptions, {L"--holidays", L"--no-holidays"}));
    const bool russian = russian_law(args);  // a wrong --law is refused even where it changes nothing
    if (args.has("--no-holidays"))
        return {};
    const std::string* file = args.value("--holidays");
    const std::wstring path = file ? from_utf8(*file) : holidays_file_path(russian);
    require_readable_file(path, message_text(Message::HolidaysCannotOpen));
    // The engine's answer names the defect, which goes to standard error.
    const HolidaysFileResult result = calcs.read_holidays_file(path);
    if (result != HolidaysLoaded)
        throw InputError(std::wstring(message_text(holidays_message(result))) + L": " + path);
    return path;
}

void load_rates(const ParsedArgs& args, RateTables& rates)
{
    const bool russian = russian_law(args);
    if (const std::string* file = args.value("--rates")) {
        const std::wstring path = from_utf8(*file);
        require_readable_file(path, cli_text(CliText::CantOpenRates));
        rates.read_rates_file(path);
        return;
    }
    rates.read_rates_file(rates_file_path(russian));
}

void tell_notice(const std::wstring& notice)
{
    if (!notice.empty())
        std::fputs(("tallimo-cli: " + to_utf8(notice) + "\n").c_str(), stderr);
}

#include "rates/rate_tables.h"

#include "calendar/law_setting.h"
#include "calendar/text_lines.h"
#include "platform/base/base_api.h"

#include <cstdlib>

namespace {

// Each read takes at most this many characters of a line; the rest of a longer line is read as
// the next line.
constexpr std::size_t kPieceChars = 299;

// A values line: a number is taken at each comma and at the line feed; text after the last one is
// not a value. Text that is not a number is 0.0. The line ends at a NUL, as a C string does.
void split_values(const std::string& line, std::vector<double>& values) {
    std::string text;
    for (const char c : line) {
        if (c == '\0')
            break;
        if (c == ',' || c == '\n') {
            values.push_back(std::strtod(text.c_str(), nullptr));
            text.clear();
        } else {
            text.push_back(c);
        }
    }
}

} // namespace

void RateTables::load_rates() { read_rates_file(rates_file_path(russian_law_selected())); }

void RateTables::read_rates_file(const std::wstring& path) {
    refinancing_rates.clear();
    vat_rates.clear();
    std::FILE* file = _wfopen(path.c_str(), L"rb");
    if (!file) {
        refinancing_rates = {12.0};
        vat_rates = {18.0};
        return;
    }
    TextLines lines(file);
    std::string line;
    std::string values;
    // A line that meets the end of the file (no line feed after it) ends the reading unread.
    while (lines.read_piece(kPieceChars, line) && !lines.hit_end()) {
        std::vector<double>* list = line.starts_with("[cbr]")   ? &refinancing_rates
                                    : line.starts_with("[nds]") ? &vat_rates
                                                                : nullptr;
        // A header with no line after it adds nothing.
        if (list && lines.read_piece(kPieceChars, values))
            split_values(values, *list);
    }
}

std::wstring rates_file_path(bool russian_law) {
    return module_directory() + (russian_law ? L"/rate_ru.txt" : L"/rate.txt");
}

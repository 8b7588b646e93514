#include "cli/finite_results.h"

#include "cli/cli_error.h"
#include "cli/cli_texts.h"
#include "platform/base/text_convert.h"

#include <cmath>

namespace {

bool finite_figure(const Value& value)
{
    if (const auto* money = std::get_if<Money>(&value))
        return std::isfinite(money->value);
    if (const auto* percent = std::get_if<Percent>(&value))
        return std::isfinite(percent->value);
    return true;
}

// The name a user knows the field by: its label, or its JSON key where it has none.
std::wstring field_name(const Field& field, const std::wstring& section_title)
{
    std::wstring name = field.label.empty() ? from_utf8(field.key) : field.label;
    return section_title.empty() ? name : section_title + L": " + name;
}

void check_section(const Section& section, const std::wstring& title)
{
    for (const Field& field : section.fields) {
        if (const auto* inner = std::get_if<Section>(&field.value))
            check_section(*inner, field.label.empty() ? title : field.label);
        else if (!finite_figure(field.value))
            throw InputError(cli_text(CliText::NotFinite, {field_name(field, title)}));
    }
}

}  // namespace

void require_finite_results(const Section& report) { check_section(report, L""); }

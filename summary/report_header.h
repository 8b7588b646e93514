// What the user writes on a report beside the figures: its title in place of the one made from
// what is computed, the court and the parties, the case or contract, and who made the calculation.
// Kept with the calculation in its file, so a report made again reads the same.
#pragma once

#include <string>

struct ReportHeader {
    std::wstring title;        // empty: the title says what is computed
    std::wstring court;
    std::wstring claimant;
    std::wstring respondent;
    std::wstring case_number;  // the case or the contract
    std::wstring signed_by;    // who made the calculation, for the closing line

    bool empty() const {
        return title.empty() && court.empty() && claimant.empty() && respondent.empty() && case_number.empty() &&
               signed_by.empty();
    }
    bool operator==(const ReportHeader&) const = default;
};

// What the summary calculation pane shows, decided without a window: the totals and the list's
// figures, the end date, the record Edit and Delete act on, and which change turns the figures too
// large to compute (the user is told once, as they turn). The pane's dialog only binds its
// controls, the list and the record editor to these.
#pragma once

#include "summary/complex_calc.h"
#include "summary/summary_calc.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class Calcs;

enum class SummaryTell { Nothing, TooLargeToCompute };

// The list's figure columns, after the date: the running debt first, so that the date and the
// debt stay in view together however wide the figures grow.
enum class SummaryColumn { Debt = 1, Amount = 2, Interest = 3 };
inline constexpr SummaryColumn kSummaryFigureColumns[] = {SummaryColumn::Debt, SummaryColumn::Amount, SummaryColumn::Interest};
// A cell's text, grouped by thousands in the running language's form, into out, whose room is
// used again for the next; returns out's text.
const wchar_t* summary_cell_text(const DebtRecord& record, SummaryColumn column, std::wstring& out);
// The texts that may be a figure column's widest: those of its largest figure and of its most
// negative one (a figure with more digits is never the narrower text), and "—" when a figure has
// none; so that fitting a column reads the figures, not a text for each.
std::vector<std::wstring> summary_widest_texts(const Records& records, SummaryColumn column);

class SummaryPane {
public:
    explicit SummaryPane(ComplexCalc& calc) : calc_(calc) {}

    // Computes the calculation afresh.
    void compute(const Calcs& calcs);
    const SummaryTotals& totals() const { return totals_; }
    // The record a row of the list shows, none past the list's end.
    const DebtRecord* row(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < calc_.records.size() ? &calc_.records[static_cast<std::size_t>(index)]
                                                                                    : nullptr;
    }
    // "Credit sum with percents".
    std::wstring total_text() const;
    // The date the end-date picker shows: the end date, or today's beside its cleared box.
    CalcDate picker_date(const CalcDate& today) const { return calc_.has_end_date() ? calc_.end_date : today; }

    // The end date the user picked (none: the box cleared), counted.
    SummaryTell pick_end_date(const std::optional<CalcDate>& picked, const Calcs& calcs);
    // The settings were edited: counted again.
    SummaryTell settings_edited(const Calcs& calcs);
    // The record the editor made, stored in date order and selected, counted.
    SummaryTell add_record(const DebtRecord& record, const Calcs& calcs);
    // The selected record as the editor opens it; none when no record of the list is selected.
    std::optional<DebtRecord> record_to_edit() const;
    // The edited record in place of the selected one (moved to its date's place), counted.
    SummaryTell replace_record(const DebtRecord& edited, const Calcs& calcs);
    // Delete asks first only when a record is selected; the record goes when it is still in the list.
    bool can_delete() const { return selected_ >= 0; }
    bool delete_selected(const Calcs& calcs);
    // The end date does not lie before the last record.
    bool end_date_ready() const { return end_date_check(calc_.records, calc_.end_date); }

    // The list's selection: every change of a row's state clears it, and a row that is now
    // selected becomes it.
    void item_changed(int item, bool now_selected);
    void select(int index) { selected_ = index; }
    int selected() const { return selected_; }
    bool selected_in_list() const { return selected_ >= 0 && static_cast<std::size_t>(selected_) < calc_.records.size(); }

    // Filling in the key rate replaces its own records and keeps the user's in their order: the
    // user's record selected before is selected again after.
    int selected_own_rank() const;
    void select_own(int rank);

private:
    SummaryTell told_if_too_large() const;
    SummaryTell told_if_turned_too_large(const SummaryTotals& before) const;

    ComplexCalc& calc_;
    int selected_ = -1;
    SummaryTotals totals_;
};

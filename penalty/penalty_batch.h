// A penalty batch: every account of the joined tables computed apart on all the cores, the
// outcomes handed back in the tables' order. Only a bounded number of accounts is held at a time.
#pragma once

#include "penalty/penalty_calc.h"
#include "penalty/penalty_tables.h"

#include <functional>

class PenaltyCalendar;

struct BatchOutcome {
    std::string account;
    std::optional<TableFault> fault;  // the account was skipped
    PenaltyInput input;               // its debts and payments, when the stretches are kept
    PenaltyResult result;             // its totals; the stretches only when the options keep them
};

struct BatchSettings {
    const PenaltyRuleSet* rules = nullptr;
    const PenaltyCalendar* calendar = nullptr;
    PenaltyOptions options;
    bool keep_stretches = false;  // for a report of each account; else only the totals
    CalcDate end_date;
    unsigned threads = 0;  // 0: one per core
    // Only the accounts of shard `shard` of `shards` (by a hash of the account's name), so that
    // several processes or machines can share one batch.
    unsigned shard = 0;
    unsigned shards = 1;
};

struct BatchCounts {
    std::size_t accounts = 0;  // computed
    std::size_t skipped = 0;
};

// Runs the batch; `outcome` is called on the calling thread, in table order, and `progress` now
// and then with the accounts done so far.
BatchCounts run_penalty_batch(PenaltyAccounts& accounts, const BatchSettings& settings,
                              const std::function<void(const BatchOutcome&)>& outcome,
                              const std::function<void(std::size_t done)>& progress = {});

// The shard an account belongs to, the same on every machine.
unsigned account_shard(const std::string& account, unsigned shards);

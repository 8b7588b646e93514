// "..." of the penalty pane: a debt's stretches of days, each with its days and what it bears,
// and the formula of the stretch selected; another debt is chosen from the list at the top.
#pragma once

#include "penalty/penalty_calc.h"
#include "platform/platform.h"

#include <cstddef>

// A full-screen dialog over owner, opened on the debt `start` of the result.
void show_penalty_breakdown(HWND owner, const PenaltyResult& result, std::size_t start);

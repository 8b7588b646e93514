// A penalty charged as a share of a yearly rate a day ("1/300 of the key rate"), kept as a daily
// rate whose value is the yearly rate itself and whose denominator is the share's: P × 13% × days
// / 300 is exactly 1/300 of 13% a day. The two figures are written whole in a calculation file,
// so a reopened calculation gives the same interest, and the rate reads as the law writes it.
#pragma once

#include "rates/interest_rate.h"

// A daily rate over more than one day: a share of the rate it holds.
bool is_rate_share(const InterestRate& rate);

// `share` of `percent` a day. A share of one over a whole number of days keeps the percent and
// that number; any other share becomes the daily percent itself over one day.
InterestRate daily_share_of(double percent, double share);

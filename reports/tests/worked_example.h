// The claim the report tests follow: a debt by invoice, a payment, an increase and a second
// payment, with a rate change and VAT included; and the same claim filled in with a penalty of
// 1/300 of the key rate a day over a moratorium.
#pragma once

#include "summary/complex_calc.h"

#include <string>

namespace report_example {

// 600 000 by invoice "№ 0042" of 10.1.2022, -120 000 on 15.2.2022, +240 000 on 20.3.2022 (the rate
// from 16 % to 7.5 % a year), -180 000 on 10.11.2022, to 31.1.2023; VAT 20 % included.
ComplexCalc claim();
// The claim filled in with 1/300 of the test's key rates a day, no interest from 1.4.2022 to
// 1.10.2022.
ComplexCalc penalty();

// The text with every no-break space made a plain one, as a reader of the document sees it.
std::string plain_spaces(std::string text);

}  // namespace report_example

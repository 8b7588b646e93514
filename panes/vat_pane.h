// What the VAT pane shows, decided without a window: the VAT part of an amount and the amount
// without it for a rate, which typed figure is refused, and the rate a modal run hands back.
#pragma once

#include <string>

// A rate that leaves something to divide by: 100 + rate above 0.
bool vat_rate_valid(double rate);

// The VAT inside the amount and the amount without it; "—" for both when the rate cannot be used.
struct VatShown {
    std::wstring vat, without_vat;
};
VatShown vat_shown(double amount, double rate);

// The pane's two fields read: an amount of blanks only is 0; a rate must be a usable VAT rate.
enum class VatRefused { Nothing, Amount, Rate };
struct VatFigures {
    VatRefused refused = VatRefused::Nothing;
    double amount = 0.0, rate = 0.0;
};
VatFigures read_vat_figures(const std::wstring& amount, const std::wstring& rate);

// The rate field when a modal run ends with OK: a field without a number keeps the rate handed
// over; a number that cannot be a VAT rate is refused, and the dialog stays for a better one.
enum class VatRateTaken { Kept, Taken, Refused };
VatRateTaken take_vat_rate(const std::wstring& typed, double& rate);

#!/usr/bin/env python3
"""The penalty examples of penalty_calc_test.cpp, computed apart: day by day, with exact fractions.

Reads the key rates and the production calendar from data/reference (not the program's own
rates and holidays files), applies each payment to the oldest debt already due (an advance waits
for the next debt), charges each day of delay by the rule of that day, groups consecutive days
that bear the same principal, share and rate into one row, rounds each row to the kopeck and adds
the rows. Prints each case's penalty per debt and its totals in kopecks.

    python3 penalty/tests/data/penalty_examples.py [--rows CASE]
"""
import csv
import datetime as dt
import os
import sys
from fractions import Fraction

HERE = os.path.dirname(os.path.abspath(__file__))
REFERENCE = os.path.join(HERE, "..", "..", "..", "data", "reference")
D = dt.date
ONE = dt.timedelta(days=1)


def load_key_rates():
    with open(os.path.join(REFERENCE, "key-rate-ru.csv")) as f:
        rows = [(D.fromisoformat(r["date"]), Fraction(r["percent"])) for r in csv.DictReader(f)]
    return sorted(rows)


def load_days_off():
    changes = {}
    with open(os.path.join(REFERENCE, "production-calendar-ru.csv")) as f:
        for r in csv.DictReader(f):
            changes[D(int(r["year"]), int(r["month"]), int(r["day"]))] = r["kind"]
    def day_off(day):
        kind = changes.get(day)
        if kind in ("holiday", "extra_day_off"):
            return True
        if kind == "working_day":
            return False
        return day.weekday() >= 5
    return day_off


KEY = load_key_rates()
DAY_OFF = load_days_off()


def key(day):
    rate = None
    for since, percent in KEY:
        if since <= day:
            rate = percent
    assert rate is not None, day
    return rate


def year_days(day):
    return 366 if (day.year % 4 == 0 and day.year % 100 != 0) or day.year % 400 == 0 else 365


# A rule gives, for a day charged, the n-th day of delay and the day whose key rate the paid part
# takes: None for a day free of penalty, else (regime, share, percent, days of the year or 1).
def rule_395(moratorium):
    def rule(day, n, pay_day, due):
        if moratorium and due < D(2022, 4, 1) and D(2022, 4, 1) <= day <= D(2022, 10, 1):
            return None
        return ("395", Fraction(1), key(day), year_days(day))
    return rule


def rule_housing(day, n, pay_day, due):
    if D(2020, 4, 6) <= day <= D(2021, 1, 1):
        return None
    share = Fraction(0) if n <= 30 else Fraction(1, 300) if n <= 90 else Fraction(1, 130)
    if D(2022, 2, 28) <= day <= D(2024, 12, 31):
        return ("9.5", share, min(key(D(2022, 2, 27)), key(pay_day)), 1)
    return ("on payment", share, key(pay_day), 1)


def rule_tax_organisation(day, n, pay_day, due):
    if D(2025, 1, 1) <= day <= D(2026, 12, 31):
        share = Fraction(1, 300) if n <= 30 or n > 90 else Fraction(1, 150)
        return ("2025", share, key(day), 1)
    if D(2022, 3, 9) <= day <= D(2024, 12, 31):
        return ("2022", Fraction(1, 300), key(day), 1)
    raise AssertionError(day)


def rule_tax_individual(day, n, pay_day, due):
    return ("individual", Fraction(1, 300), key(day), 1)


def rule_contract(percent):
    return lambda day, n, pay_day, due: ("contract", Fraction(1), Fraction(percent), 1)


def rule_contract_key(share):
    return lambda day, n, pay_day, due: ("contract key", share, key(pay_day), 1)


def d(text):
    day, month, year = map(int, text.split("."))
    return D(year, month, day)


def rub(text):
    return int(Fraction(text.replace(" ", "")) * 100)


def allocate(debts, payments, end):
    """Each debt's paid parts as (day, kopecks); the advance left."""
    order = sorted(range(len(debts)), key=lambda i: debts[i][1])
    open_ = {i: debts[i][0] for i in order}
    parts = {i: [] for i in order}
    advance = 0
    fallen = []
    def fall_due(until):
        nonlocal advance
        for i in order:
            if i not in fallen and (until is None or debts[i][1] <= until):
                fallen.append(i)
                part = min(advance, open_[i])
                if part:
                    open_[i] -= part
                    advance -= part
                    parts[i].append((debts[i][1], part))
    for amount, day in sorted(payments, key=lambda p: p[1]):
        if day > end:
            break
        fall_due(day)
        for i in fallen:
            part = min(amount, open_[i])
            if part:
                open_[i] -= part
                amount -= part
                parts[i].append((day, part))
        advance += amount
    fall_due(None)
    return order, parts, advance


def round_kopecks(value):
    return int(value + Fraction(1, 2)) if value >= 0 else -int(-value + Fraction(1, 2))


def compute(case):
    rule, debts, payments, end = case["rule"], case["debts"], case["payments"], case["end"]
    by_payment = case.get("rate_by_payment", False)
    cap = case.get("cap")
    order, parts, advance = allocate(debts, payments, end)
    results = []
    for i in order:
        amount, due = debts[i]
        while DAY_OFF(due):
            due += ONE
        start = due + ONE
        # What bears penalty: each paid part with its own day, or the running principal.
        if by_payment:
            left = amount - sum(a for _, a in parts[i])
            pieces = [(a, day, day) for day, a in parts[i]] + ([(left, end, end)] if left else [])
        else:
            pieces = [(None, end, None)]
        rows = []
        for piece_amount, last, pay_day in pieces:
            day = start
            while day <= min(last, end):
                if piece_amount is None:
                    principal = amount - sum(a for paid, a in parts[i] if paid < day)
                else:
                    principal = piece_amount
                if principal == 0:
                    break
                charge = rule(day, (day - start).days + 1, pay_day, debts[i][1])
                row_key = (principal, charge)
                if rows and rows[-1][0] == row_key and rows[-1][2] == day - ONE:
                    rows[-1][2] = day
                    rows[-1][3] += 1
                else:
                    rows.append([row_key, day, day, 1])
                day += ONE
        penalty = 0
        shown = []
        for (principal, charge), first, last_day, days in rows:
            value = 0
            if charge is not None:
                _, share, percent, ydays = charge
                value = round_kopecks(Fraction(principal) * days * share * percent / 100 / ydays)
            if cap is not None and penalty + value > cap(amount):
                value = max(cap(amount) - penalty, 0)
            penalty += value
            shown.append((first, last_day, days, principal, charge, value))
        results.append((i, due, sum(a for _, a in parts[i]), penalty, shown))
    return results, advance


CASES = {
    "housing": dict(
        rule=rule_housing, rate_by_payment=True, end=d("30.6.2025"),
        debts=[(rub("4215.37") + 100 * k, D(2022 + (10 + k) // 12, (10 + k) % 12 + 1, 10)) for k in range(12)],
        payments=[(rub(a), d(x)) for a, x in [("3000", "15.12.2022"), ("5000", "20.3.2023"), ("6000", "10.8.2023"),
                                               ("7000", "25.1.2024"), ("8000", "14.5.2024"), ("9000", "20.11.2024"),
                                               ("10000", "17.3.2025")]]),
    "tax-organisation": dict(
        rule=rule_tax_organisation, end=d("26.7.2025"),
        debts=[(rub("1000000"), d("28.3.2025"))], payments=[(rub("400000"), d("30.5.2025"))]),
    "tax-individual": dict(
        rule=rule_tax_individual, end=d("31.1.2025"), debts=[(rub("10000"), d("1.12.2024"))], payments=[]),
    "contract-cap": dict(
        rule=rule_contract("0.1"), end=d("31.12.2024"), cap=lambda amount: amount // 10,
        debts=[(rub("500000"), d("15.1.2024")), (rub("100000"), d("30.11.2024"))],
        payments=[(rub("200000"), d("1.3.2024"))]),
    "contract-1/300": dict(
        rule=rule_contract_key(Fraction(1, 300)), rate_by_payment=True, end=d("10.2.2025"),
        debts=[(rub("300000"), d("31.5.2024"))],
        payments=[(rub("100000"), d("15.8.2024")), (rub("100000"), d("20.11.2024"))]),
    "395": dict(
        rule=rule_395(True), end=d("15.9.2025"),
        debts=[(rub("250000"), d("4.11.2023"))], payments=[(rub("100000"), d("15.3.2024"))]),
    "395-moratorium": dict(
        rule=rule_395(True), end=d("31.12.2022"),
        debts=[(rub("100000"), d("10.1.2022")), (rub("50000"), d("15.4.2022"))], payments=[]),
    "395-no-moratorium": dict(
        rule=rule_395(False), end=d("31.12.2022"),
        debts=[(rub("100000"), d("10.1.2022")), (rub("50000"), d("15.4.2022"))], payments=[]),
}


def main():
    show_rows = sys.argv[2] if len(sys.argv) > 2 and sys.argv[1] == "--rows" else None
    for name, case in CASES.items():
        results, advance = compute(case)
        total = sum(r[3] for r in results)
        paid = sum(r[2] for r in results)
        debt = sum(a for a, _ in case["debts"])
        print(f"{name}: penalty {total} paid {paid} left {debt - paid} advance {advance}; per debt "
              + " ".join(str(r[3]) for r in results))
        if name == show_rows:
            for i, due, paid_i, penalty, shown in results:
                print(f"  debt {i} due {due} paid {paid_i} penalty {penalty}")
                for first, last, days, principal, charge, value in shown:
                    print(f"    {first}..{last} {days:4d} {principal:>10} {charge} {value}")


if __name__ == "__main__":
    main()

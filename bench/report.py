#!/usr/bin/env python3
"""Runs the engine's benchmark programs and prints every figure next to its baseline of the same
run, as a ratio, with the goal it is held to. A slow or busy machine slows figure and baseline
alike, so the ratios keep their verdict where the times do not.

usage: report.py BIN_DIR [benchmark options...]   e.g. report.py build-release/bin --benchmark_repetitions=3
"""

import json
import subprocess
import sys
from pathlib import Path

PROGRAMS = ["day_count_bench", "summary_bench", "calc_file_bench", "cli_bench", "records_bench", "penalty_batch_bench", "report_bench", "startup_bench", "typing_bench", "summary_pane_bench"]
METHODS = ["calendar", "american360", "european360", "days_off", "working"]
UNITS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
SCREEN_REFRESH_NS = 16e6


def run(bin_dir, program, options):
    if not (Path(bin_dir) / program).exists():  # a build without the windowed program has no reports
        return {}
    out = subprocess.run([str(Path(bin_dir) / program), "--benchmark_format=json", *options],
                         check=True, stdout=subprocess.PIPE, text=True).stdout
    times = {}
    if not out.strip():  # a filter that leaves none of this program's benchmarks
        return times
    for b in json.loads(out)["benchmarks"]:
        if b.get("error_occurred"):
            print(f"{b['name']}: {b.get('error_message', 'error')}", file=sys.stderr)
            continue
        # Google Benchmark's fit of the times to the expected growth: how far they stray from it.
        if b.get("aggregate_name") == "RMS":
            times[b["name"]] = b["rms"]
            continue
        repeated = b.get("run_type") == "aggregate"
        if repeated and b.get("aggregate_name") != "median":
            continue
        name = b.get("run_name", b["name"]) if repeated else b["name"]
        # Work done on the processor is measured by its processor time; where the disk is waited
        # for (the names ending in /real_time) by the clock.
        name, field = (name[: -len("/real_time")], "real_time") if name.endswith("/real_time") else (name, "cpu_time")
        if repeated or name not in times:
            times[name] = b[field] * UNITS[b["time_unit"]]
            # Counters such as a child's peak memory come as figures of their own: "name:counter".
            for counter in ("max_rss_kb", "resident_growth_kb", "child_cpu_ms"):
                if counter in b:
                    times[f"{name}:{counter}"] = b[counter]
    return times


def show(ns):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= scale:
            return f"{ns / scale:.3g} {unit}"
    return f"{ns:.3g} ns"


def table(title, header, rows):
    print(f"\n{title}")
    widths = [max(len(str(r[i])) for r in [header, *rows]) for i in range(len(header))]
    for r in [header, *rows]:
        print("  " + "  ".join(str(c).ljust(w) for c, w in zip(r, widths)))


def ratio(a, b):
    return f"{a / b:.2f}" if a is not None and b else "-"


def verdict(ok):
    return "-" if ok is None else ("met" if ok else "MISSED")


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    bin_dir, options = sys.argv[1], sys.argv[2:]
    t = {}
    for program in PROGRAMS:
        t.update(run(bin_dir, program, options))

    def fig(name):
        return t.get(name)

    rows = []
    for method in METHODS:
        for years in (1, 10, 100):
            own, walk = fig(f"count_days/{method}/years:{years}"), fig(f"day_walk/years:{years}")
            goal = method in ("days_off", "working")
            ok = own <= walk if goal and own is not None and walk is not None else None
            # From 15 March the period touches one calendar year more than it spans.
            rows.append([method, years, show(own) if own else "-", show(own / (years + 1)) if own else "-",
                         show(walk) if walk else "-", ratio(own, walk), "<= 1" if goal else "", verdict(ok)])
    table("Calcs::count_days, one count from 15.3.1995, against a walk over every day of the period with a weekday test",
          ["method", "years", "time", "per calendar year", "day walk", "ratio", "goal", "verdict"], rows)

    rows = []
    walk = fig("day_walk_whole_range")
    for method in METHODS:
        own = fig(f"count_days_whole_range/{method}")
        ok = own < SCREEN_REFRESH_NS if own is not None else None
        rows.append([method, show(own) if own else "-", show(walk) if walk else "-", ratio(own, walk),
                     ratio(own, SCREEN_REFRESH_NS), "< 16 ms", verdict(ok)])
    table("Calcs::count_days over the whole range, 1.1.1 to 31.12.9999 with the first day, against the day walk "
          "and one frame",
          ["method", "time", "day walk", "ratio", "/ 16 ms", "goal", "verdict"], rows)

    rows = []
    for method in METHODS:
        base = fig(f"compute_summary/{method}/records:1000")
        fit = fig(f"compute_summary/{method}_RMS")
        for n in (10, 1000, 100000):
            own = fig(f"compute_summary/{method}/records:{n}")
            # Linear growth keeps the time per record; 1.00 is the cost per record at 1,000.
            per_record = ratio(own / n, base / 1000) if own and base else "-"
            refresh = ratio(own, SCREEN_REFRESH_NS) if method == "working" and n == 1000 else ""
            ok = own < SCREEN_REFRESH_NS if refresh and own else None
            rows.append([method, n, show(own) if own else "-", show(own / n) if own else "-", per_record,
                         f"{fit:.0%}" if fit is not None and n == 10 else "", refresh, verdict(ok)])
    table("compute_summary, one computation (VAT taken out, end date a month after the last record)",
          ["method", "records", "time", "per record", "per record / at 1,000", "O(N) fit rms", "/ 16 ms",
           "verdict"], rows)

    rows = []
    sizes = (1000, 10000, 100000)
    trip = {n: fig(f"kbx_write/records:{n}") + fig(f"kbx_read/records:{n}")
            for n in sizes if fig(f"kbx_write/records:{n}") and fig(f"kbx_read/records:{n}")}
    # Saving has a fixed part (the flush to the disk), so growth is judged by what each further
    # record adds: from 10,000 to 100,000 records against from 1,000 to 10,000.
    extra = {b: (trip[b] - trip[a]) / (b - a) for a, b in zip(sizes, sizes[1:]) if a in trip and b in trip}
    for n in sizes:
        w, fw = fig(f"kbx_write/records:{n}"), fig(f"fputs_write/records:{n}")
        r, fr = fig(f"kbx_read/records:{n}"), fig(f"fgets_read/records:{n}")
        plain = fw + fr if fw and fr else None
        ok = trip[n] <= 3 * plain if n == 100000 and n in trip and plain else None
        growth = ratio(extra.get(n), extra.get(10000)) if n == 100000 else ""
        rows.append([n, show(w) if w else "-", show(fw) if fw else "-", ratio(w, fw), show(r) if r else "-",
                     show(fr) if fr else "-", ratio(r, fr), ratio(trip.get(n), plain), growth,
                     "<= 3" if n == 100000 else "", verdict(ok)])
    table("Summary calculation file: save and open, against fputs and fgets of the same lines",
          ["records", "save", "fputs", "ratio", "open", "fgets", "ratio", "both / plain", "growth per record",
           "goal", "verdict"], rows)
    r, fr = fig("kbx_read/records:100000"), fig("fgets_read/records:100000")
    table("Opening a summary calculation file of 100,000 records, against fgets of the same lines",
          ["open", "fgets", "ratio", "goal", "verdict"],
          [[show(r) if r else "-", show(fr) if fr else "-", ratio(r, fr), "<= 1.5",
            verdict(r <= 1.5 * fr if r and fr else None)]])

    rows = []
    for accounts in (1000, 100000):
        read = fig(f"penalty_read_tables/accounts:{accounts}")
        threads = sorted(int(name.rsplit(":", 1)[1]) for name in t
                         if name.startswith(f"penalty_batch/accounts:{accounts}/threads:"))
        one = fig(f"penalty_batch/accounts:{accounts}/threads:1")
        for n in threads:
            own = fig(f"penalty_batch/accounts:{accounts}/threads:{n}")
            goal = accounts == 100000 and n == threads[-1]
            rows.append([accounts, n, show(own) if own else "-", show(read) if read else "-", ratio(own, read),
                         ratio(one, own), "<= 2" if goal else "", verdict(own <= 2 * read if goal and own and read else None)])
    table("Penalty batch (36 charges and 30 payments an account, housing rules), against reading the same tables",
          ["accounts", "threads", "batch", "reading", "batch / reading", "speed-up over 1 thread", "goal", "verdict"], rows)

    rows = []
    for order in ("in_date_order", "shuffled"):
        for n in (1000, 10000, 100000):
            small = fig(f"small_counts_insert_sorted/{order}/records:{n}")
            heap = fig(f"heap_counts_insert_sorted/{order}/records:{n}")
            engine = fig(f"records_insert_sorted/{order}/records:{n}")
            rows.append([order, n, show(engine) if engine else "-", show(small) if small else "-",
                         show(heap) if heap else "-", ratio(small, heap), ratio(engine, small)])
    table("Sorted insertion into a new list, counts from the small-object allocator against the general heap",
          ["order", "records", "Records", "small-object counts", "heap counts", "small / heap", "Records / small"],
          rows)

    rows = []
    for n in (100, 1000, 10000):
        pdf, html, plain = fig(f"report_pdf/periods:{n}"), fig(f"report_html/periods:{n}"), fig(f"plain_text/periods:{n}")
        rows.append([n, show(pdf) if pdf else "-", show(html) if html else "-", show(plain) if plain else "-",
                     ratio(pdf, plain), ratio(html, plain)])
    table("Report of a summary calculation, against writing the same rows as plain text",
          ["periods", "PDF", "HTML", "plain text", "PDF / plain", "HTML / plain"], rows)

    rows = []
    for where, suffix in (("offscreen", ""), ("Xvfb", "/xvfb")):
        own, base = fig(f"startup/tallimo{suffix}"), fig(f"startup/minimal_qt_window{suffix}")
        own_kb, base_kb = fig(f"startup/tallimo{suffix}:max_rss_kb"), fig(f"startup/minimal_qt_window{suffix}:max_rss_kb")
        rows.append([where, "time", show(own) if own else "-", show(base) if base else "-", ratio(own, base), "<= 1.3",
                     verdict(own <= 1.3 * base if own and base else None)])
        own_cpu, base_cpu = fig(f"startup/tallimo{suffix}:child_cpu_ms"), fig(f"startup/minimal_qt_window{suffix}:child_cpu_ms")
        rows.append([where, "processor time (user + system)", f"{own_cpu:.1f} ms" if own_cpu else "-",
                     f"{base_cpu:.1f} ms" if base_cpu else "-", ratio(own_cpu, base_cpu), "", ""])
        rows.append([where, "peak resident memory", f"{own_kb / 1024:.1f} MB" if own_kb else "-",
                     f"{base_kb / 1024:.1f} MB" if base_kb else "-", ratio(own_kb, base_kb), "<= 1.3",
                     verdict(own_kb <= 1.3 * base_kb if own_kb and base_kb else None)])
    table("Start-up of tallimo until its main window's first picture has reached the screen, against a minimal Qt "
          "Widgets program showing one window the same way",
          ["platform", "", "tallimo", "minimal window", "ratio", "goal", "verdict"], rows)

    rows = []
    engine, fill = fig("cli/engine_read_compute"), fig("cli/engine_read_fill_compute_save")
    for name, what, base in (("open_text", "open, text", engine), ("open_json", "open --json", engine),
                             ("fill_key_rate", "fill-key-rate --kind 1/300", fill)):
        own = fig(f"cli/{name}")
        rows.append([what, show(own) if own else "-", show(base) if base else "-", ratio(own, base), "<= 2",
                     verdict(own <= 2 * base if own and base else None)])
    table("tallimo-cli on 100,000 records as a whole process, against the engine's own work on the file in one "
          "process (read and compute; for fill-key-rate read, fill, compute and save)",
          ["command", "time", "engine", "ratio", "goal", "verdict"], rows)

    rows = []
    own, base = fig("startup/tallimo_cli_days"), fig("startup/plain_cpp_program")
    rows.append(["time", show(own) if own else "-", show(base) if base else "-", ratio(own, base), "<= 2",
                 verdict(own <= 2 * base if own and base else None)])
    own_cpu, base_cpu = fig("startup/tallimo_cli_days:child_cpu_ms"), fig("startup/plain_cpp_program:child_cpu_ms")
    rows.append(["processor time (user + system)", f"{own_cpu:.1f} ms" if own_cpu else "-",
                 f"{base_cpu:.1f} ms" if base_cpu else "-", ratio(own_cpu, base_cpu), "", ""])
    table("tallimo-cli days (working days, the Russian calendar read) as a whole process, against a plain C++ "
          "program printing a line",
          ["", "tallimo-cli", "plain program", "ratio", "goal", "verdict"], rows)

    rows = []
    # Each iteration types a digit and takes it away: two keys.
    own, bare = fig("typing/simple_pane_year_rate"), fig("typing/bare_edit")
    key, bare_key = (own / 2 if own else None), (bare / 2 if bare else None)
    rows.append([show(key) if key else "-", show(bare_key) if bare_key else "-", ratio(key, bare_key),
                 ratio(key, SCREEN_REFRESH_NS), "< 16 ms", verdict(key < SCREEN_REFRESH_NS if key else None)])
    table("One key typed into the simple calculation's yearly rate until the monthly and daily rates follow, "
          "against a key typed into a bare edit field",
          ["per key", "bare edit", "ratio", "/ 16 ms", "goal", "verdict"], rows)

    rows = []
    first_open, first_refresh = fig("summary_pane/open/records:1000"), fig("summary_pane/edit_refresh/records:1000")
    for n in (1000, 100000):
        opened, refreshed, bare = (fig(f"summary_pane/open/records:{n}"), fig(f"summary_pane/edit_refresh/records:{n}"),
                                   fig(f"bare_item_view/insert/records:{n}"))
        pane_kb, bare_kb = fig(f"summary_pane/open/records:{n}:resident_growth_kb"), fig(
            f"bare_item_view/insert/records:{n}:resident_growth_kb")
        frame = ratio(refreshed, SCREEN_REFRESH_NS) if n == 1000 else ""
        # Linear growth keeps the time per record; 1.00 is the cost per record at 1,000, and more
        # records may cost less each, as the fixed part is shared out.
        open_growth = ratio(opened / n, first_open / 1000) if opened and first_open else "-"
        refresh_growth = ratio(refreshed / n, first_refresh / 1000) if refreshed and first_refresh else "-"
        ok = None
        if opened and refreshed and bare and first_open and first_refresh:
            ok = (opened <= 2 * bare and refreshed <= 2 * bare and opened / n <= first_open / 1000
                  and refreshed / n <= first_refresh / 1000 and (n != 1000 or refreshed < SCREEN_REFRESH_NS))
        rows.append([n, show(opened) if opened else "-", show(refreshed) if refreshed else "-", show(bare) if bare else "-",
                     ratio(opened, bare), ratio(refreshed, bare), open_growth, refresh_growth, frame,
                     f"{pane_kb / 1024:.1f} MB" if pane_kb is not None else "-",
                     f"{bare_kb / 1024:.1f} MB" if bare_kb is not None else "-", "<= 2, linear", verdict(ok)])
    table("Summary pane: opening a file until list and total are shown, and the refresh an edit ends with, "
          "against inserting the same rows into a bare Qt item view",
          ["records", "open", "edit refresh", "bare view", "open / bare", "refresh / bare", "open per record / at 1,000",
           "refresh per record / at 1,000", "refresh / 16 ms", "pane memory", "bare memory", "goal", "verdict"], rows)

    rows = []
    engine = fig("summary_pane/engine_read_compute/records:100000")
    opened = fig("summary_pane/open/records:100000")
    refreshed = fig("summary_pane/edit_refresh/records:100000")
    rows.append(["first paint of the file", show(opened) if opened else "-", "engine's read + compute",
                 show(engine) if engine else "-", ratio(opened, engine), "<= 1.5",
                 verdict(opened <= 1.5 * engine if opened and engine else None)])
    rows.append(["refresh after an edit", show(refreshed) if refreshed else "-", "one frame", show(SCREEN_REFRESH_NS),
                 ratio(refreshed, SCREEN_REFRESH_NS), "<= 1", verdict(refreshed <= SCREEN_REFRESH_NS if refreshed else None)])
    texts, digits = fig("summary_pane/row_texts"), fig("summary_pane/row_digits")
    rows.append(["a row's date and figures as texts", show(texts) if texts else "-", "the same digits by hand",
                 show(digits) if digits else "-", ratio(texts, digits), "", ""])
    table("Summary pane of 100,000 records: the first paint against the engine's own read and computation of the "
          "file, an edit's refresh against one frame, and a row's texts against writing their digits by hand",
          ["", "pane", "baseline", "", "ratio", "goal", "verdict"], rows)


if __name__ == "__main__":
    main()

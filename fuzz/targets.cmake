# The fuzz targets, one per reader of outside bytes: fuzz/<name>.cpp, seeds in fuzz/corpus/<name>/,
# inputs that once broke a reader in fuzz/regressions/<name>/. Shared by the libFuzzer build and
# the corpus replay that runs as an ordinary test.
set(TALLIMO_FUZZ_TARGETS
  fuzz_complex_calc
  fuzz_simple_calc
  fuzz_days_calc
  fuzz_holidays
  fuzz_rates
  fuzz_registry
)

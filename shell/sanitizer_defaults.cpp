// In a sanitizer build the window program names its own AddressSanitizer suppressions, so that it
// runs on an X server under the same strict options as the tests (ASAN_OPTIONS can still name
// another file). Never part of a normal build.
extern "C" const char* __asan_default_options() { return "suppressions=" TALLIMO_ASAN_SUPPRESSIONS; }

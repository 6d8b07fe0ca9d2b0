// Linked into every program of the sanitizer build (-DTAVRE_SANITIZE=ON): the sanitizers'
// settings, so that a plain ctest run in that build needs no environment. Settings in
// ASAN_OPTIONS, UBSAN_OPTIONS and LSAN_OPTIONS still come on top of these.

extern "C" const char* __asan_default_options() {
  return "detect_leaks=1:abort_on_error=0:detect_stack_use_after_return=1:strict_init_order=1";
}

extern "C" const char* __ubsan_default_options() { return "halt_on_error=1:print_stacktrace=1"; }

extern "C" const char* __lsan_default_options() { return "suppressions=" TAVRE_LSAN_SUPPRESSIONS; }

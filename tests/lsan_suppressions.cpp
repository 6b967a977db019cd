// LeakSanitizer's suppressions for the test programs: fontconfig keeps its
// configuration and caches for the life of the process (cairo finds the
// printout font through it); they are not leaks of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

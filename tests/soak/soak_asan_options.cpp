// ASan keeps freed blocks in a quarantine of 256 MB by default; while it fills,
// the resident size grows whatever the program does. A small quarantine lets
// the memory check see the program's own growth and still catches use after free.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

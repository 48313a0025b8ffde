// The leak checker's run-time option every fuzz target shares (compiled into each target through
// wbfuzz). The environment's LSAN_OPTIONS still adds to it.
//
// intercept_tls_get_addr=0: clang 14's sanitizer runtime guesses the extent of a thread-local block of a
// library loaded at run time (LLVM under Mesa's llvmpipe, the libraries Qt's paint threads touch) from
// glibc 2.19's layout whenever the block starts 16 bytes past a page boundary. Since glibc 2.25 such a
// block is a plain malloc block, so the guess reads the allocator's chunk header as an address and a
// length, and the leak check dies scanning it ("Tracer caught signal 11 ... LeakSanitizer has
// encountered a fatal error"); where the block lands depends on every earlier allocation. Without the
// guess the blocks are still seen, as heap blocks reachable from each thread's TLS vector
// (testing/src/TestMain.cpp does the same for the test programs).
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_options() {
    return "intercept_tls_get_addr=0";
}

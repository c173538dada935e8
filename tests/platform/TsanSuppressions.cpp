// The cpp-httplib server that these tests start on 127.0.0.1 comes as Debian's shared
// library, not built with the thread sanitizer: it cannot see how the server's own threads
// hand data to each other, so what it reports from inside that library is noise. Our code
// and the tests' handlers are instrumented and still checked. Read only by the thread
// sanitizer's runtime.
extern "C" const char* __tsan_default_suppressions() {
    return "called_from_lib:libcpp-httplib.so\n";
}

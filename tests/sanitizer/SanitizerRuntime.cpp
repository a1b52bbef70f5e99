// Linked into the executables of the sanitizer build (LIMBER_SANITIZE) only.

extern "C" {

// LeakSanitizer looks for leaks when the process ends. A library unloaded
// before then takes its globals with it, and what they pointed at reads as
// leaked from an "unknown module" that no suppression can name: SDL unloads
// the OpenGL driver whenever its video stops. Unloading is skipped, so that
// every library stays mapped, and its globals seen, until the process ends.
int dlclose(void*) { return 0; }

// Allocations that system libraries keep until exit by design, named by the
// library. Anything else still counts, our own code above all.
const char* __lsan_default_suppressions() {
    return
        // The D-Bus connection SDL opens keeps its read buffer.
        "leak:libdbus-1.so\n";
}

// A passing run says nothing about the suppressions it used.
const char* __lsan_default_options() { return "print_suppressions=0"; }

}

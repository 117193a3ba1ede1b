// For programs that load and unload the built module, when they run under the leak checker.
//
// The module reads a restore's samples on threads of its own, joined before the restore returns. Once it has been
// unloaded, the leak checker at the program's exit faults on its own while it walks the threads' thread-local blocks,
// which the dynamic loader allocated, and stops without a report. So it leaves thread-local storage and the loader's
// blocks out of its roots. What only those reach is then no leak of ours: glib's record of a thread, and one list of
// the loader's.

extern "C" [[gnu::visibility("default")]] const char* __lsan_default_options()
{
    return "use_tls=0:use_ld_allocations=0";
}

extern "C" [[gnu::visibility("default")]] const char* __lsan_default_suppressions()
{
    return "leak:_dl_map_object_deps\nleak:libglib-2.0.so\n";
}

// For programs that load and unload the built module, when they run under the leak checker.
//
// The module reads a restore's samples on threads of its own, joined before the restore returns. Once it has been
// unloaded, the leak checker at the program's exit faults on its own while it walks the blocks that the dynamic
// loader allocated for the threads' thread-local storage, and stops without a report. So it leaves the loader's blocks
// out of its roots; the one list of the loader's that only those blocks reach is then no leak of ours.

extern "C" const char* __lsan_default_options()
{
    return "use_ld_allocations=0";
}

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:_dl_map_object_deps\n";
}

// "reloader MODULE ROUNDS" loads the module, opens and closes an instance and unloads it, as a host that scans its
// plug-ins again and again, and prints how many bytes of heap each round kept. It links none of the libraries that the
// module brings, so that they come and go with it as in a real host.

#include "end_to_end/linux/ProcessFacts.h"
#include "platform/vst/VstOpcodes.h"
#include "platform/vst/VstRecords.h"

#include <dlfcn.h>

#include <cstdio>
#include <string>

namespace {

using namespace kestu::platform;

std::intptr_t AnswerModule(AEffect*, std::int32_t opcode, std::int32_t, std::intptr_t, void*, float)
{
    return opcode == static_cast<std::int32_t>(THostRequest::GetVstVersion) ? VstInterfaceVersion : 0;
}

/// False when the module cannot be loaded or gives no instance.
bool Visit(const char* module)
{
    void* library = dlopen(module, RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return false;
    using TEntry = AEffect* (*)(TAudioMaster);
    const auto entry = reinterpret_cast<TEntry>(dlsym(library, "VSTPluginMain"));
    AEffect* const effect = entry ? entry(AnswerModule) : nullptr;
    if (effect) {
        effect->Dispatcher(effect, static_cast<std::int32_t>(TEffectRequest::Open), 0, 0, nullptr, 0);
        effect->Dispatcher(effect, static_cast<std::int32_t>(TEffectRequest::Close), 0, 0, nullptr, 0);
    }
    dlclose(library);
    return effect != nullptr;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: reloader MODULE ROUNDS\n");
        return 2;
    }
    const int rounds = std::stoi(argv[2]);
    // The loader and the allocator fill caches of their own at first.
    for (int round = 0; round < 20; ++round)
        if (!Visit(argv[1]))
            return 1;
    const double before = kestu::test::HeapInUse();
    for (int round = 0; round < rounds; ++round)
        if (!Visit(argv[1]))
            return 1;
    std::printf("%.0f\n", (kestu::test::HeapInUse() - before) / rounds);
    return 0;
}

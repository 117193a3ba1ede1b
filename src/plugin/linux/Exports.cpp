#include "plugin/Entry.h"

using kestu::platform::AEffect;
using kestu::platform::TAudioMaster;

extern "C" {

[[gnu::visibility("default")]] AEffect* VSTPluginMain(TAudioMaster audioMaster)
{
    return kestu::plugin::CreateEffect(audioMaster);
}

// Older hosts look for "main", a name that C++ keeps for programs.
[[gnu::visibility("default"), gnu::alias("VSTPluginMain")]] AEffect* OlderEntry(TAudioMaster) __asm__("main");
}

// Stands in for libFuzzer in ordinary builds: feeds a fuzz target every file of one folder.

#include "platform/system/Files.h"
#include "platform/system/Paths.h"

#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv)
{
    using namespace kestu::platform;

    const auto cases = argc == 2 ? ListFolder(argv[1]) : std::vector<TFolderEntry>{};
    if (cases.empty()) {
        std::fputs("Name a folder that holds cases to replay.\n", stderr);
        return 1;
    }
    for (const auto& entry : cases) {
        std::puts(entry.Name.c_str());
        const TBytes bytes = ReadFileBytes(JoinPath(argv[1], entry.Name));
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
}

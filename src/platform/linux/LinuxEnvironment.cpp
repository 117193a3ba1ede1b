#include "platform/system/Environment.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dlfcn.h>
#include <langinfo.h>
#include <link.h>
#include <sys/utsname.h>
#include <unistd.h>

namespace kestu::platform {
namespace {

/// Asks a locale object of its own, so that the process's locale is left alone.
std::string LocaleFact(int categoryMask, nl_item item)
{
    std::string fact;
    if (locale_t locale = newlocale(categoryMask, "", nullptr)) {
        fact = nl_langinfo_l(item, locale);
        freelocale(locale);
    }
    return fact.empty() ? "default" : fact;
}

/// A relative value is no folder: the XDG rules say that it is to be ignored, and the others follow them.
std::string FolderOr(std::string_view name, const std::string& fallback)
{
    std::string value = ReadFolderVariable(name);
    return value.empty() ? fallback : value;
}

std::string FindOwnModule()
{
    static const char anchor = 0;
    Dl_info info{};
    void* map = nullptr;
    if (!dladdr1(&anchor, &info, &map, RTLD_DL_LINKMAP))
        return {};
    // The name is the one that the host loaded, so a link named for its outputs keeps that name. A program has none.
    const std::string name = static_cast<link_map*>(map)->l_name;
    if (name.empty())
        return GetHostExePath();
    return IsAbsolutePath(name) ? name : CanonicalizePath(JoinPath(ReadShortcutTarget("/proc/self/cwd"), name));
}

} // namespace

const std::string_view SystemName = "Linux";
const std::string_view ProgramExtension;

std::string ReadEnvironmentVariable(std::string_view name)
{
    const char* value = std::getenv(std::string(name).c_str());
    return value ? value : "";
}

std::string GetSpecialFolderPath(TSpecialFolder folder)
{
    std::string home = ReadFolderVariable("HOME");
    switch (folder) {
    case sfTemporary: return FolderOr("TEMP", FolderOr("TMPDIR", "/tmp"));
    case sfCommonAppData: return FolderOr("XDG_DATA_HOME", home.empty() ? "" : JoinPath(home, ".local/share"));
    case sfHome: return home;
    }
    return {};
}

TRegistryValue ReadRegistryValue(TRegistryRoot, std::string_view, std::string_view)
{
    throw std::runtime_error("This system has no registry.");
}

std::string GetPluginPath()
{
    // Settled at the first call, as the module loads: a relative name means something else once the host has moved.
    static const std::string path = FindOwnModule();
    return path;
}

std::string GetHostExePath()
{
    return ReadShortcutTarget("/proc/self/exe");
}

std::string GetHostExeVersionText()
{
    return {};
}

std::string GetLocaleLanguageName()
{
    return LocaleFact(LC_IDENTIFICATION_MASK, _NL_IDENTIFICATION_LANGUAGE);
}

std::string GetLocaleCountryName()
{
    return LocaleFact(LC_IDENTIFICATION_MASK, _NL_IDENTIFICATION_TERRITORY);
}

std::string GetLocaleDecimalSeparator()
{
    return LocaleFact(LC_NUMERIC_MASK, RADIXCHAR);
}

std::string GetLocaleThousandSeparator()
{
    return LocaleFact(LC_NUMERIC_MASK, THOUSEP);
}

std::string GetSystemVersionName()
{
    utsname system{};
    return uname(&system) == 0 ? std::string(system.sysname) + " " + system.release : "error";
}

bool IsVistaOrLater()
{
    return true;
}

std::string GetLocalTimeText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    char text[32];
    return {text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", localtime_r(&now, &local))};
}

void DebugOutput(std::string_view text)
{
    if (std::getenv("KESTU_DEBUG"))
        std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

} // namespace kestu::platform

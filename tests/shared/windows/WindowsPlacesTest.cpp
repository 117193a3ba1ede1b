/*
 * Checks on Windows that the data folder and the sample editor are found through the registry, and
 * the data folder through a shortcut first. The helpers put a registry value or a shortcut in
 * place, and the tests then ask the program's own lookup for the result.
 */
#include "platform/system/Environment.h"
#include "platform/windows/Win32.h"
#include "shared/KestuGlobals.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <shlobj.h>

namespace kestu::shared {
namespace {

using namespace platform;

// Holds a registry value for as long as it lives. The key and name are kept as pointers, so their
// text must outlive the object; the tests pass literals.
class TScopedRegistryText {
public:
    TScopedRegistryText(HKEY root, const wchar_t* key, const wchar_t* name, const std::string& text)
        : fRoot(root), fKey(key), fName(name)
    {
        const std::wstring wide = Widen(text);
        // The size is in bytes and includes the terminating zero: three UTF-16 units give 2 * 3 +
        // 2 = 8.
        RegSetKeyValueW(root, key, name, REG_SZ, wide.c_str(), static_cast<DWORD>(2 * wide.size() + 2));
    }

    ~TScopedRegistryText() { RegDeleteKeyValueW(fRoot, fKey, fName); }

private:
    HKEY fRoot;
    const wchar_t *fKey, *fName;
};

void MakeShortcut(const std::string& path, const std::string& target)
{
    CoInitialize(nullptr);
    {
        // The inner scope ends the life of both pointers before CoUninitialize closes COM on this
        // thread.
        TComPtr<IShellLinkW> link;
        TComPtr<IPersistFile> file;
        CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW, link.PutVoid());
        link->SetPath(Widen(target).c_str());
        link->QueryInterface(IID_IPersistFile, file.PutVoid());
        file->Save(Widen(path).c_str(), TRUE);
    }
    CoUninitialize();
}

TEST(WindowsPlaces, TheDataFolderIsFoundThroughTheRegistryAndBeforeThatAShortcut)
{
    const test::TTempFolder folder;
    EXPECT_EQ(FindDataDir(folder.Path()), "");
    // Needs the right to write under HKEY_LOCAL_MACHINE. The accented folder name also takes the
    // path through the conversion to UTF-16 and back.
    const TScopedRegistryText value(HKEY_LOCAL_MACHINE, LR"(Software\Ostrelwick\Kestu)", L"DataPath",
                                    folder.MakeFolder("Régistre"));
    EXPECT_EQ(FindDataDir(folder.Path()), folder / "Régistre");
    // The registry value is still set here, so the shortcut has to win over it.
    MakeShortcut(folder / "Kestu Data.lnk", folder.MakeFolder("Linked"));
    EXPECT_EQ(FindDataDir(folder.Path()), folder / "Linked");
}

TEST(WindowsPlaces, AFirstRunListsTheSampleEditorThatTheRegistryNames)
{
    const test::TTempFolder folder;
    const std::string program = folder.Write("Edison.exe");
    // The value names the folder only; the expected entry holds the full path of the program in
    // it.
    const TScopedRegistryText value(HKEY_CURRENT_USER, LR"(Software\Image-Line\Shared\Paths)", L"Edison",
                                    folder.Path());
    EXPECT_THAT(TKestuGlobals(folder.Path()).Options.SampleEditors.Get(),
                testing::ElementsAre(TTextInfo{"Edison", program}));
}

} // namespace
} // namespace kestu::shared

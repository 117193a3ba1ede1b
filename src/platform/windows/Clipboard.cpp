/*
 * Moves text and file lists between the program's strings and the memory blocks of the Windows
 * clipboard. Each access holds the clipboard open through a scoped object, so what is read must be
 * copied out before that object goes. Text gets Windows line ends on the way out and loses them on
 * the way in. File lists use the layout that drag and drop uses too, so both share the code that
 * reads and builds it.
 */
#include "platform/windows/Clipboard.h"

#include <shlobj.h>

#include <cstring>

namespace kestu::platform {
namespace {

/// Holds the clipboard open, with a window of its own to be the owner of what is put there.
class TOpenClipboard {
public:
    TOpenClipboard()
    {
        // Clipboard viewers open it for a moment after every change.
        constexpr int attempts = 5;
        constexpr DWORD pause = 10;
        // Five attempts with a pause of 10 ms after each failure, so the thread waits for about 50
        // ms at worst before it gives up with fIsOpen false.
        for (int attempt = 0; attempt < attempts && !(fIsOpen = OpenClipboard(fOwner)); ++attempt)
            Sleep(pause);
    }
    TOpenClipboard(const TOpenClipboard&) = delete;
    TOpenClipboard& operator=(const TOpenClipboard&) = delete;

    ~TOpenClipboard()
    {
        if (fIsOpen)
            CloseClipboard();
        // What was put on the clipboard outlasts this window, because it was handed over complete
        // and not promised for later.
        DestroyWindow(fOwner);
    }

    bool IsOpen() const { return fIsOpen; }
    HANDLE Data(UINT format) const { return fIsOpen ? GetClipboardData(format) : nullptr; }

private:
    // A message-only window, which is never shown. EmptyClipboard makes the window that opened the
    // clipboard its owner, and without an owner SetClipboardData would fail.
    HWND fOwner = CreateWindowW(L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    bool fIsOpen = false;
};

/// A movable block of a header, a text and its closing zero.
HGLOBAL MakeGlobalBlock(const void* header, std::size_t headerBytes, const std::wstring& text)
{
    // The closing zero is counted: "ab" takes 3 units, which is 6 bytes.
    const std::size_t textBytes = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, headerBytes + textBytes);
    if (auto* bytes = static_cast<char*>(GlobalLock(block))) {
        std::memcpy(bytes, header, headerBytes);
        std::memcpy(bytes + headerBytes, text.c_str(), textBytes);
        GlobalUnlock(block);
    }
    return block;
}

} // namespace

std::string ReadClipboardText()
{
    const TOpenClipboard clipboard;
    const HANDLE block = clipboard.Data(CF_UNICODETEXT);
    const auto* units = block ? static_cast<const wchar_t*>(GlobalLock(block)) : nullptr;
    if (!units)
        return {};
    // GlobalSize may be more than was asked for, so the text is cut at its first zero. If there is
    // none, the size of the block is the limit.
    const std::wstring_view all(units, GlobalSize(block) / sizeof(wchar_t));
    std::string text = Narrow(all.substr(0, all.find(L'\0')));
    GlobalUnlock(block);
    // This turns "\r\n" into "\n"; a lone "\r" disappears as well.
    std::erase(text, '\r');
    return text;
}

std::vector<std::string> ReadClipboardFiles()
{
    const TOpenClipboard clipboard;
    // The handle still belongs to the clipboard, so it is not freed here, and the names are copied
    // while the clipboard is open.
    return FilesOfDrop(static_cast<HDROP>(clipboard.Data(CF_HDROP)));
}

void WriteClipboardText(std::string_view text)
{
    std::wstring lines;
    for (const wchar_t unit : Widen(text)) {
        // "a\nb" becomes "a\r\nb", while a text that already has "\r\n" is left as it is.
        if (unit == L'\n' && !lines.ends_with(L'\r'))
            lines += L'\r';
        lines += unit;
    }
    const TOpenClipboard clipboard;
    // EmptyClipboard runs before the test for an empty text, which is how an empty text clears the
    // clipboard.
    if (!clipboard.IsOpen() || !EmptyClipboard() || lines.empty())
        return;
    // After success the system owns the block and it must not be freed here; after failure it is
    // still ours.
    if (const HGLOBAL block = MakeGlobalBlock("", 0, lines); !SetClipboardData(CF_UNICODETEXT, block))
        GlobalFree(block);
}

std::vector<std::string> FilesOfDrop(HDROP drop)
{
    constexpr UINT askCount = 0xFFFFFFFF;
    std::vector<std::string> files(drop ? DragQueryFileW(drop, askCount, nullptr, 0) : 0);
    for (UINT i = 0; i < files.size(); ++i) {
        std::wstring path(DragQueryFileW(drop, i, nullptr, 0), L'\0');
        // The first call gives the length without the closing zero, so one more is allowed for it
        // here. For a path of 4 characters the size passed is 5, and the zero lands on the
        // string's own terminator.
        DragQueryFileW(drop, i, path.data(), static_cast<UINT>(path.size() + 1));
        files[i] = Narrow(path);
    }
    return files;
}

HGLOBAL MakeDrop(const std::vector<std::string>& files)
{
    // Each name ends in a zero and MakeGlobalBlock adds one more, which gives the double zero that
    // closes the list: "a" and "b" become "a\0b\0\0".
    std::wstring names;
    for (const std::string& file : files)
        names += Widen(file) + L'\0';
    const DROPFILES header{.pFiles = sizeof(DROPFILES), .fWide = TRUE};
    return MakeGlobalBlock(&header, sizeof header, names);
}

} // namespace kestu::platform

#include "platform/windows/ComObject.h"
#include "platform/windows/Gdi.h"
#include "platform/windows/ShellServices.h"

#include <commdlg.h>
#include <shlobj.h>

namespace kestu::platform {
namespace {

constexpr std::size_t LongestPath = 32768;

HWND ChooserOwner(const TChooserRequest& request)
{
    return request.Parent != NoWindow ? GetAncestor(reinterpret_cast<HWND>(request.Parent), GA_ROOT)
                                      : GetActiveWindow();
}

std::wstring BareExtension(const TChooserRequest& request)
{
    return Widen(std::string_view(request.DefaultExt).substr(request.DefaultExt.starts_with('.') ? 1 : 0));
}

void SetUpItemDialog(IFileDialog& dialog, const TChooserRequest& request)
{
    FILEOPENDIALOGOPTIONS options = 0;
    dialog.GetOptions(&options);
    dialog.SetOptions(options | FOS_FORCEFILESYSTEM | FOS_NOCHANGEDIR |
                      (request.Kind == ckSaveFile ? FOS_OVERWRITEPROMPT : FOS_FILEMUSTEXIST));

    std::vector<std::pair<std::wstring, std::wstring>> texts;
    for (const TFileType& type : request.FileTypes)
        texts.emplace_back(Widen(type.Name), Widen(type.Mask));
    std::vector<COMDLG_FILTERSPEC> types;
    for (const auto& [name, mask] : texts)
        types.push_back({name.c_str(), mask.c_str()});
    if (!types.empty()) {
        dialog.SetFileTypes(static_cast<UINT>(types.size()), types.data());
        dialog.SetFileTypeIndex(static_cast<UINT>(request.FilterIndex));
    }

    // Looked up, so that the module also loads where there is no item dialog.
    const auto parse = SystemFunction<HRESULT WINAPI(PCWSTR, IBindCtx*, REFIID, void**)>(L"shell32.dll",
                                                                                         "SHCreateItemFromParsingName");
    TComPtr<IShellItem> folder;
    if (parse && !request.InitialDir.empty() &&
        SUCCEEDED(parse(Widen(request.InitialDir).c_str(), nullptr, IID_IShellItem, folder.PutVoid())))
        dialog.SetFolder(folder.Get());
    if (!request.DefaultExt.empty())
        dialog.SetDefaultExtension(BareExtension(request).c_str());
    dialog.SetFileName(Widen(request.FileName).c_str());
    dialog.SetTitle(Widen(request.Title).c_str());
}

/// Nothing where the system has no item dialog.
std::optional<std::string> RunItemDialog(const TChooserRequest& request)
{
    TComPtr<IFileDialog> dialog;
    if (FAILED(CoCreateInstance(request.Kind == ckSaveFile ? CLSID_FileSaveDialog : CLSID_FileOpenDialog, nullptr,
                                CLSCTX_INPROC_SERVER, IID_IFileDialog, dialog.PutVoid())))
        return std::nullopt;
    SetUpItemDialog(*dialog.Get(), request);

    TComPtr<IShellItem> item;
    wchar_t* path = nullptr;
    if (FAILED(dialog->Show(ChooserOwner(request))) || FAILED(dialog->GetResult(item.Put())) ||
        FAILED(item->GetDisplayName(SIGDN_FILESYSPATH, &path)))
        return std::string();
    std::string chosen = Narrow(path);
    CoTaskMemFree(path);
    return chosen;
}

std::string RunClassicDialog(const TChooserRequest& request)
{
    std::wstring filter;
    for (const TFileType& type : request.FileTypes)
        filter += Widen(type.Name + " (" + type.Mask + ")") + L'\0' + Widen(type.Mask) + L'\0';
    const std::wstring folder = Widen(request.InitialDir);
    const std::wstring title = Widen(request.Title);
    const std::wstring extension = BareExtension(request);
    std::wstring path = Widen(request.FileName);
    path.resize(LongestPath);

    const bool saves = request.Kind == ckSaveFile;
    OPENFILENAMEW dialog{sizeof dialog};
    dialog.hwndOwner = ChooserOwner(request);
    dialog.lpstrFilter = filter.empty() ? nullptr : filter.c_str();
    dialog.nFilterIndex = static_cast<DWORD>(request.FilterIndex);
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = LongestPath;
    dialog.lpstrInitialDir = folder.c_str();
    dialog.lpstrTitle = title.c_str();
    dialog.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    dialog.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | (saves ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);
    const auto run = saves ? GetSaveFileNameW : GetOpenFileNameW;
    bool isChosen = run(&dialog);
    // Windows shows no dialog at all for a suggested name that no file can have; kits and pads can have any.
    if (!isChosen && CommDlgExtendedError() == FNERR_INVALIDFILENAME) {
        path.front() = L'\0';
        isChosen = run(&dialog);
    }
    return isChosen ? Narrow(path.c_str()) : std::string();
}

int CALLBACK CenterFolderChooser(HWND window, UINT message, LPARAM, LPARAM)
{
    RECT frame{};
    MONITORINFO monitor{sizeof monitor};
    if (message == BFFM_INITIALIZED && GetWindowRect(window, &frame) &&
        GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const TRect centered =
            FromNative(frame).Moved(FromNative(monitor.rcWork).Center() - FromNative(frame).Center());
        SetWindowPos(window, nullptr, centered.Left, centered.Top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    return 0;
}

std::string RunFolderChooser(const TChooserRequest& request, bool hasOle)
{
    const std::wstring title = Widen(request.Title);
    wchar_t path[MAX_PATH]{};
    BROWSEINFOW dialog{};
    dialog.hwndOwner = ChooserOwner(request);
    dialog.pszDisplayName = path;
    dialog.lpszTitle = title.c_str();
    dialog.ulFlags = BIF_RETURNONLYFSDIRS | (hasOle ? BIF_NEWDIALOGSTYLE : 0);
    dialog.lpfn = CenterFolderChooser;
    const auto folder = SHBrowseForFolderW(&dialog);
    const bool isChosen = folder && SHGetPathFromIDListW(folder, path);
    CoTaskMemFree(folder);
    return isChosen ? Narrow(path) : std::string();
}

} // namespace

std::string RunSystemChooser(const TChooserRequest& request)
{
    const TOleScope ole;
    std::wstring current(LongestPath, L'\0');
    GetCurrentDirectoryW(LongestPath, current.data());

    std::optional<std::string> chosen;
    if (request.Kind == ckFolder)
        chosen = RunFolderChooser(request, ole.IsStarted());
    else if (ole.IsStarted() && !request.Classic)
        chosen = RunItemDialog(request);
    if (!chosen)
        chosen = RunClassicDialog(request);

    SetCurrentDirectoryW(current.c_str());
    return *chosen;
}

} // namespace kestu::platform

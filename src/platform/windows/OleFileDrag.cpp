/*
 * Takes in files dropped on a window and drags files out of it, both by OLE. For incoming drags, a
 * registration ties a drop target to the window; the target says which effect it would accept
 * while the drag moves, and hands the paths, place and modifier keys to a handler on the drop. For
 * outgoing ones, a data object offers the list of paths while a drop source watches the button,
 * until the drag ends. The two directions share one format description and the clipboard's code
 * for file lists.
 */
#include "platform/windows/OleFileDrag.h"

#include "platform/window/WindowSystem.h"
#include "platform/windows/Clipboard.h"

#include <shlobj.h>

namespace kestu::platform {
namespace {

constexpr FORMATETC FileListFormat{CF_HDROP, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};

// Data that cannot supply a file list gives an empty result. The names are copied out before the
// medium is released, since that may free the block.
std::vector<std::string> FilesOfData(IDataObject& data)
{
    FORMATETC format = FileListFormat;
    STGMEDIUM medium{};
    if (FAILED(data.GetData(&format, &medium)))
        return {};
    auto files = FilesOfDrop(medium.tymed == TYMED_HGLOBAL ? static_cast<HDROP>(medium.hGlobal) : nullptr);
    ReleaseStgMedium(&medium);
    return files;
}

class TFileDropTarget final : public TComObject<IDropTarget> {
public:
    explicit TFileDropTarget(TFileDropHandler handler) : fHandler(std::move(handler)) {}

    STDMETHODIMP DragEnter(IDataObject* data, DWORD keys, POINTL pos, DWORD* effect) override
    {
        FORMATETC format = FileListFormat;
        // Remembered for the whole drag, because DragOver is not given the data object.
        fHasFiles = data && data->QueryGetData(&format) == S_OK;
        return DragOver(keys, pos, effect);
    }

    STDMETHODIMP DragOver(DWORD, POINTL, DWORD* effect) override
    {
        // If the source allows both copy and move, the answer is copy; if it allows only move,
        // move is shown so that the drop is not refused. A source that allows only links gets no
        // effect.
        const DWORD allowed = fHasFiles ? *effect : DROPEFFECT_NONE;
        *effect = (allowed & DROPEFFECT_COPY) != 0 ? DROPEFFECT_COPY : allowed & DROPEFFECT_MOVE;
        return S_OK;
    }

    STDMETHODIMP DragLeave() override { return S_OK; }

    // The effect reported back is copy or none. If the source allowed only a move, none is
    // reported, but the handler still receives the files.
    STDMETHODIMP Drop(IDataObject* data, DWORD keys, POINTL pos, DWORD* effect) override
    {
        // A move is never confirmed: the source would delete the files, which a kit goes on referring to.
        *effect &= fHasFiles ? DROPEFFECT_COPY : DROPEFFECT_NONE;
        const TShiftState shift{(keys & MK_SHIFT) != 0, (keys & MK_CONTROL) != 0, (keys & MK_ALT) != 0};
        NativeWindowSystem().CallGuarded([&] {
            const TFileDropHandler handler = fHandler; // It may destroy the window, and this with it.
            if (const auto files = data ? FilesOfData(*data) : std::vector<std::string>(); !files.empty())
                handler(files, {pos.x, pos.y}, shift);
        });
        return S_OK;
    }

private:
    TFileDropHandler fHandler;
    bool fHasFiles = false;
};

class TFileListData final : public TComObject<IDataObject> {
public:
    explicit TFileListData(std::vector<std::string> files) : fFiles(std::move(files)) {}

    STDMETHODIMP QueryGetData(FORMATETC* format) override
    {
        return format->cfFormat == CF_HDROP && (format->tymed & TYMED_HGLOBAL) != 0 ? S_OK : DV_E_FORMATETC;
    }

    STDMETHODIMP GetData(FORMATETC* format, STGMEDIUM* medium) override
    {
        *medium = {};
        if (QueryGetData(format) != S_OK)
            return DV_E_FORMATETC;
        // The medium was cleared above, so if no block is made, hGlobal is still null and the test
        // below catches it.
        NativeWindowSystem().CallGuarded([&] { medium->hGlobal = MakeDrop(fFiles); });
        if (!medium->hGlobal)
            return E_OUTOFMEMORY;
        // Set last, so a failed call leaves a medium with nothing to release. On success the
        // receiver owns the block, and each call makes a new one.
        medium->tymed = TYMED_HGLOBAL;
        return S_OK;
    }

    STDMETHODIMP EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override
    {
        *formats = nullptr;
        // Only formats to be fetched are listed; SetData takes none, so the other direction has
        // nothing to list.
        return direction == DATADIR_GET ? SHCreateStdEnumFmtEtc(1, &FileListFormat, formats) : E_NOTIMPL;
    }

    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* canonical) override
    {
        // Tells the caller that the result does not depend on a target device.
        canonical->ptd = nullptr;
        return DATA_S_SAMEFORMATETC;
    }

    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }

private:
    std::vector<std::string> fFiles;
};

class TLeftButtonDropSource final : public TComObject<IDropSource> {
public:
    // Escape is tested first and cancels even while the button is held. Otherwise the drag goes on
    // until the left button is up, which makes the drop.
    STDMETHODIMP QueryContinueDrag(BOOL escapePressed, DWORD keys) override
    {
        if (escapePressed)
            return DRAGDROP_S_CANCEL;
        return (keys & MK_LBUTTON) != 0 ? S_OK : DRAGDROP_S_DROP;
    }

    STDMETHODIMP GiveFeedback(DWORD) override { return DRAGDROP_S_USEDEFAULTCURSORS; }
};

} // namespace

TFileDropRegistration::TFileDropRegistration(HWND window, TFileDropHandler handler)
    : fWindow(window), fTarget(new TFileDropTarget(std::move(handler)))
{
    // Without OLE, or if the registration fails, the window is set to receive WM_DROPFILES
    // messages instead.
    if (!fOle.IsStarted() || FAILED(RegisterDragDrop(window, fTarget.Get())))
        DragAcceptFiles(window, TRUE);
}

TFileDropRegistration::~TFileDropRegistration()
{
    if (!fOle.IsStarted())
        return;
    RevokeDragDrop(fWindow);
    // Cuts the connections that other processes may still have to the target, so that none of them
    // calls it after the registration has gone.
    CoDisconnectObject(fTarget.Get(), 0);
}

void RunFileDrag(const std::vector<std::string>& files)
{
    // Rendering the file may have taken longer than the press lasted; it would be dropped where it was picked up.
    const TOleScope ole;
    // GetAsyncKeyState is negative while the button is down, and it reports physical buttons. With
    // swapped buttons the main one is therefore the right one.
    if (!ole.IsStarted() || GetAsyncKeyState(GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON) >= 0)
        return;
    const TComPtr<IDataObject> data(new TFileListData(files));
    const TComPtr<IDropSource> source(new TLeftButtonDropSource);
    DWORD effect = DROPEFFECT_NONE;
    // Returns only when the drag has ended. Copy is the one effect offered, so the target cannot
    // ask for a move, and the resulting effect is not used. The data and the source are released
    // before OLE is shut down, as `ole` was declared first.
    DoDragDrop(data.Get(), source.Get(), DROPEFFECT_COPY, &effect);
}

} // namespace kestu::platform

#pragma once

#include "platform/window/Input.h"
#include "platform/windows/ComObject.h"

#include <functional>
#include <vector>

namespace kestu::platform {

using TFileDropHandler = std::function<void(const std::vector<std::string>& files, TPoint screenPos, TShiftState)>;

/// Lets files be dropped on a window for as long as it lives. Where OLE cannot be had, the window gets WM_DROPFILES.
class TFileDropRegistration {
public:
    TFileDropRegistration(HWND window, TFileDropHandler handler);
    TFileDropRegistration(const TFileDropRegistration&) = delete;
    TFileDropRegistration& operator=(const TFileDropRegistration&) = delete;
    ~TFileDropRegistration();

private:
    TOleScope fOle;
    HWND fWindow;
    TComPtr<IDropTarget> fTarget;
};

/// Offers copies of the files, and returns when they are dropped or the user gives up.
void RunFileDrag(const std::vector<std::string>& files);

} // namespace kestu::platform

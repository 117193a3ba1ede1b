#pragma once

#include "platform/window/Window.h"
#include "platform/windows/ComObject.h"

#include <oleacc.h>

#include <functional>

namespace kestu::platform {

/// What a window answers WM_GETOBJECT with. Controls are not windows, so each is a numbered child of this object, with
/// a name and a place. A client may keep it after the window has gone; it then has no children.
TComPtr<IAccessible> MakeAccessible(HWND window, std::function<std::vector<TAccessibleItem>()> items);

} // namespace kestu::platform

#pragma once

#include "platform/vst/VstRecords.h"

namespace kestu::platform {

/// What an effect's editor answers to the host. Every call comes on the host's interface thread.
class AEffEditor {
public:
    virtual ~AEffEditor() = default;

    /// The editor's size. The host reads the rectangle after the call, so it must outlive it.
    virtual ERect& GetRect() = 0;
    /// Opens inside the host's window: an `HWND` on Windows, an X window's number on Linux.
    virtual bool Open(void* parentWindow) = 0;
    virtual void Close() = 0;
    virtual void Idle() = 0;
    /// Both answer true when the editor has used the key, so that the host must not.
    virtual bool OnKeyDown(const VstKeyCode& key) = 0;
    virtual bool OnKeyUp(const VstKeyCode& key) = 0;
};

} // namespace kestu::platform

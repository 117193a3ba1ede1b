#pragma once

#include "instrument/MasterEffect.h"

namespace kestu::editor {

class TEditorWindow;
class TSkin;

/// One part of the editor window, with its own controls, state and handlers. It adds its controls to the window as it
/// is made, when of the other regions only the status line may be called yet. Interface thread only.
class TRegion {
public:
    explicit TRegion(TEditorWindow& window);
    TRegion(const TRegion&) = delete;
    TRegion& operator=(const TRegion&) = delete;
    virtual ~TRegion() = default;

    /// Shows the engine's state, ten times a second. It repaints only what has changed.
    virtual void Refresh() {}
    /// Never called when there is no skin, so a region must be usable as it was made.
    virtual void ApplySkin(const TSkin& /*skin*/) {}
    virtual void OptionsChanged() {}

protected:
    TEditorWindow& Window;
    instrument::TMasterEffect& MasterEffect;
};

} // namespace kestu::editor

#pragma once

#include "editor/Region.h"
#include "forms/Control.h"

namespace kestu::editor {

/// The gestures that begin or end on a pad: playing it, selecting across pads, copying, swapping and dragging a render
/// out, and the drop of a layer.
class TPadMouse {
public:
    explicit TPadMouse(TEditorWindow& window);

    /// Takes the presses and drags of a control whose Tag is its pad.
    void Attach(forms::TControl& pad);

private:
    enum TDragKind { dkNone, dkSelect, dkDeselect, dkCopy, dkSwap };

    /// What a press has armed, until its release.
    struct TGesture {
        int PadIndex = 0;
        TDragKind Kind = dkNone;
        /// A plain click on the selected pad leaves it the only selected one.
        bool ResetsSelection = false;
        bool SilencesPad = false;
    };

    void MouseDown(forms::TControl& pad, const forms::TMouseEvent& event);
    void BeginDrag(forms::TControl& pad, TDragKind kind);
    void Play(forms::TControl& pad, float velocity, bool shiftIsHeld);
    void ShowMenu(int padIndex, float velocity);
    void DragRenderOut(forms::TControl& pad);

    bool DragOver(int padIndex, const forms::TDragEvent& event);
    void PassOver(int padIndex);
    void DragDrop(int padIndex, const forms::TDragEvent& event);
    void EndDrag();

    TEditorWindow& fWindow;
    instrument::TMasterEffect& fEffect;
    TGesture fGesture;
};

} // namespace kestu::editor

#pragma once

#include "compositing/KavrinImageBuffer.h"
#include "forms/Control.h"

namespace kestu::compositing {

class TKavrinContainer;

/// What the outermost container and the scheduler ask of a control that they composite. The answers given here are
/// those of a container, which has no picture of its own.
class IKavrinVisibleControl {
public:
    /// Blends a rectangle of the control, in its own coordinates, into the outermost container's picture.
    virtual void PaintToContainer(const TRect& /*area*/) {}
    virtual bool GetIsBackBufferDirty() const { return false; }
    /// Only the children of a transparent control are composited.
    virtual bool GetIsTransparent() const { return false; }
    virtual std::string GetDisplayClass() const { return {}; }
    /// The next paint rebuilds the control's whole rectangle.
    virtual void SetInvalidateRequired() {}

protected:
    virtual ~IKavrinVisibleControl() = default;
};

/// What containers and the controls in them have in common. Interface thread only.
class TKavrinVisibleControl : public forms::TControl, public IKavrinVisibleControl {
public:
    struct TPlace {
        TKavrinContainer* Container = nullptr;
        TPoint Offset{};
    };

    /// The outermost container of an unbroken line of composited parents, if that line ends in one.
    TPlace GetTopMostContainer();
    /// In that container's coordinates.
    TRect GetAbsoluteBoundsRect() { return ClientRect().Moved(GetTopMostContainer().Offset); }

    /// Between these nothing of the control is painted again; the last `EndUpdate` repaints it once.
    void BeginUpdate() { ++fUpdateCount; }
    /// Raises without a `BeginUpdate`.
    void EndUpdate();
    bool IsUpdating() const { return fUpdateCount > 0; }
    bool AreParentsUpdating() const;
    /// Whether neither the control nor a parent is updating.
    bool IsSettled() const { return !IsUpdating() && !AreParentsUpdating(); }

    /// Takes the parent's size, less its padding.
    void AlignToParent(bool usingMargins);

protected:
    /// Runs a change between `BeginUpdate` and `EndUpdate`.
    void UpdateWith(const forms::TNotifyEvent& change);

private:
    int fUpdateCount = 0;
};

} // namespace kestu::compositing

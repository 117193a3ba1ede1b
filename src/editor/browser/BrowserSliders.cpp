/*
 * Ties two sliders to the tree's scroll position. A scroll event from the tree sets the slider's
 * position, handle and visibility, and then gives the tree the room that is left; dragging a
 * slider sets the tree's scroll position.
 */
#include "editor/browser/BrowserSliders.h"

namespace kestu::editor {

using controls::TVstVectorSlider;

namespace {

constexpr int FullTreeWidth = 204;
// A visible vertical slider costs the tree 204 - 187 = 17 of its width, and a horizontal one 328 -
// 312 = 16 of its height.
constexpr int TreeWidthBesideSlider = 187;
constexpr int FullTreeHeight = 328;
constexpr int TreeHeightAboveSlider = 312;

/// Sizes the handle, and sets the rate at which it keeps up with the mouse.
void ShowShareInView(TVstVectorSlider& slider, float share, int viewSize)
{
    constexpr float SmallestHandle = 0.2f;
    constexpr float HundredthsPerTrack = 105;
    // Keeps the handle large enough to grab in a long tree: a share of 0.05 still gives 0.2.
    const float handle = std::max(share, SmallestHandle);
    slider.SetIndexScale(handle);
    slider.SetVisible(share < 1);
    // Below 1 the handle is shorter than the track, so the divisor cannot be 0 through it. A share
    // of 0.5 in a view of 312 gives 105 / (0.5 * 312), about 0.67.
    if (share < 1) {
        slider.Rate = HundredthsPerTrack / ((1 - handle) * static_cast<float>(viewSize));
        slider.RateSlow = share;
    }
}

} // namespace

TBrowserSliders::TBrowserSliders(forms::TControl& panel, controls::TEasyTreeView& tree)
    : fTree(tree), fHorizontal(panel.AddAt<TVstVectorSlider>(10, 325, 185, 16)),
      fVertical(panel.AddAt<TVstVectorSlider>(196, 36, 16, 291))
{
    for (TVstVectorSlider* slider : {&fHorizontal, &fVertical}) {
        slider->SetOutlineWidth(1);
        slider->SetInnerSpace(2);
    }
    fHorizontal.Name = "HorzBrowserSlider";
    fHorizontal.SetSliderMode(controls::smHorizontal);
    fHorizontal.OnChange = [this] { fTree.SetScrollPosX(fHorizontal.Pos()); };
    fVertical.Name = "VertBrowserSlider";
    fVertical.OnChange = [this] { fTree.SetScrollPosY(1 - fVertical.Pos()); };

    fTree.OnScrollXChange = [this] { BrowserScrollXChange(); };
    fTree.OnScrollYChange = [this] { BrowserScrollYChange(); };
    // Comes after both handlers are set, so that scroll events raised by it reach them.
    fTree.CalcTreeDimensions();
}

void TBrowserSliders::ApplySkin(const TSkin& skin)
{
    skin.Dress(fHorizontal);
    skin.Dress(fVertical);
}

// Resizing the tree brings both events again, so each handler does it last.

void TBrowserSliders::BrowserScrollXChange()
{
    fHorizontal.SetPos(1 - fTree.ScrollPosX());
    ShowShareInView(fHorizontal, fTree.ScrollRangeX(), fTree.Width());
    // Setting the height only when it differs is what ends the round of events.
    if (const int height = fHorizontal.Visible() ? TreeHeightAboveSlider : FullTreeHeight; height != fTree.Height())
        fTree.SetHeight(height);
}

void TBrowserSliders::BrowserScrollYChange()
{
    fVertical.SetPos(fTree.ScrollPosY());
    ShowShareInView(fVertical, fTree.ScrollRangeY(), fTree.Height());
    // A narrower tree may in turn need the horizontal slider, which the event raised by this
    // resize then shows.
    if (const int width = fVertical.Visible() ? TreeWidthBesideSlider : FullTreeWidth; width != fTree.Width())
        fTree.SetWidth(width);
}

} // namespace kestu::editor

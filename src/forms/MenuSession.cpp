#include "forms/MenuSession.h"

#include "forms/Placement.h"
#include "platform/system/Text.h"
#include "platform/window/WindowSystem.h"

namespace kestu::forms {

using namespace platform;

namespace {

/// Long enough to cross other items on the way to an open sub-menu.
constexpr std::chrono::milliseconds SubMenuDelay(180);
constexpr std::chrono::milliseconds MenuScrollInterval(40);
constexpr int MenuRowsPerNotch = 3;
constexpr int MenuArmingDistance = 4;

/// Where a span starts: at `after`, unless it fits the limits only when it ends at `before`.
int PlaceSpan(int size, int before, int after, int low, int high)
{
    return after + size > high && before - size >= low ? before - size : after;
}

} // namespace

/// One window of the menu. What it passes on to the session may destroy it, and so may asking whether to pass it on.
class TMenuSession::TLevel final : public IWindowListener {
public:
    TLevel(TMenuSession& session, TMenuView view, TPoint origin)
        : View(std::move(view)), Origin(origin), fSession(session)
    {}

    void Invalidate() const { Window->Invalidate(View.Bounds()); }

    void OnPaint(const TRect& area) override
    {
        TBitmap picture(View.Bounds().Width(), View.Bounds().Height());
        View.Paint(TCanvas(picture));
        Window->Blit(picture, area);
    }
    void OnMouseDown(const TMouseEvent& event) override { PassMouse(&TMenuSession::MouseDown, event); }
    void OnMouseUp(const TMouseEvent& event) override { PassMouse(&TMenuSession::MouseUp, event); }
    void OnMouseMove(const TMouseEvent& event) override { PassMouse(&TMenuSession::MouseMove, event); }
    void OnMouseWheel(const TMouseEvent& event) override
    {
        if (fSession.TakesInput())
            fSession.MouseWheel(Origin + event.Pos, event.WheelDelta);
    }
    bool OnKeyDown(const TKeyEvent& event) override { return fSession.TakesInput() && fSession.KeyDown(event); }
    void OnText(std::string_view text) override
    {
        if (fSession.TakesInput())
            fSession.Text(text);
    }
    void OnCaptureLost() override { fSession.Dismiss(); }
    void OnDestroyed() override { fSession.Dismiss(); }

    TMenuView View;
    TPoint Origin;
    /// The item whose sub-menu is the next level.
    int Expanded = -1;
    std::unique_ptr<IWindow> Window;

private:
    void PassMouse(void (TMenuSession::*handler)(TPoint), const TMouseEvent& event)
    {
        if (fSession.TakesInput())
            (fSession.*handler)(Origin + event.Pos);
    }

    TMenuSession& fSession;
};

TMenuSession::TMenuSession(TWindowHandle parent, TFinishHandler onFinish, std::function<bool()> acceptsInput)
    : fParent(parent), fOnFinish(std::move(onFinish)), fAcceptsInput(std::move(acceptsInput))
{}

TMenuSession::~TMenuSession() = default;

const TMenuView& TMenuSession::View(int level) const
{
    return Level(level).View;
}

TPoint TMenuSession::Origin(int level) const
{
    return Level(level).Origin;
}

bool TMenuSession::Open(TMenu items, const TMenuPlacement& placement)
{
    fOpenedAt = WindowSystem().PointerPos();
    const TRect anchor = placement.Below.value_or(TRect::FromSize(fOpenedAt.X, fOpenedAt.Y, 0, 0));
    fWorkArea = WindowSystem().WorkArea(anchor.TopLeft());
    TMenuView view(std::move(items), anchor.Width(), fWorkArea.Height());
    if (placement.Highlighted < view.Count() && view.IsSelectable(placement.Highlighted)) {
        view.Highlighted = placement.Highlighted;
        view.Reveal(view.Highlighted);
    }

    const TRect size = view.Bounds();
    const int left = PlaceSpan(size.Width(), anchor.Right, anchor.Left, fWorkArea.Left, fWorkArea.Right);
    const int top = PlaceSpan(size.Height(), anchor.Top, anchor.Bottom, fWorkArea.Top, fWorkArea.Bottom);
    if (!AddLevel(std::move(view), size.Moved(left, top)))
        return false;
    Level(0).Window->SetCapture(true);
    return !fLevels.empty();
}

bool TMenuSession::AddLevel(TMenuView view, const TRect& bounds)
{
    if (view.Count() == 0)
        return false;
    const TRect place = KeptInside(bounds, fWorkArea);
    auto level = std::make_unique<TLevel>(*this, std::move(view), place.TopLeft());
    level->Window = WindowSystem().OpenWindow({.Kind = wkPopup, .Parent = fParent, .Bounds = place}, *level);
    if (!level->Window)
        return false;
    level->Window->SetVisible(true);
    level->Invalidate();
    fLevels.push_back(std::move(level));
    return true;
}

void TMenuSession::OpenSubMenu(int level)
{
    fSubMenuTimer.Stop();
    TLevel& parent = Level(level);
    const int index = parent.View.Highlighted;
    if (index == parent.Expanded)
        return;
    CloseLevelsAfter(level);
    if (index < 0)
        return;

    TMenuView view(parent.View.Item(index).Items, 0, fWorkArea.Height());
    const TRect item = parent.View.ItemRect(index).Moved(parent.Origin);
    const TRect size = view.Bounds();
    const int left = PlaceSpan(size.Width(), item.Left - 1, item.Right + 1, fWorkArea.Left, fWorkArea.Right);
    if (AddLevel(std::move(view), size.Moved(left, item.Top - TMenuView::Inset)))
        parent.Expanded = index;
}

void TMenuSession::CloseLevelsAfter(int level)
{
    fSubMenuTimer.Stop();
    fLevels.resize(static_cast<std::size_t>(level) + 1);
    Level(level).Expanded = -1;
}

void TMenuSession::Highlight(int level, int index)
{
    if (std::exchange(Level(level).View.Highlighted, index) != index)
        Level(level).Invalidate();
}

void TMenuSession::Activate(int level, bool byKey)
{
    const TMenuView& view = View(level);
    if (view.Highlighted < 0)
        return;
    if (view.Item(view.Highlighted).Items.empty()) {
        Finish(view.Item(view.Highlighted).OnClick);
        return;
    }
    OpenSubMenu(level);
    if (byKey && LevelCount() > level + 1)
        MoveHighlight(-1, 1);
}

void TMenuSession::Scroll(int level, int rows)
{
    CloseLevelsAfter(level);
    Level(level).View.ScrollBy(rows);
    Level(level).Invalidate();
}

void TMenuSession::Finish(TNotifyEvent command) // NOLINT(performance-unnecessary-value-param): its item goes here
{
    const auto keep = shared_from_this();
    fSubMenuTimer.Stop();
    fScrollTimer.Stop();
    fLevels.clear();
    Fire(std::exchange(fOnFinish, nullptr), command);
}

bool TMenuSession::TakesInput()
{
    if (!fAcceptsInput || fAcceptsInput())
        return true;
    Dismiss();
    return false;
}

int TMenuSession::LevelAt(TPoint pos) const
{
    int level = LevelCount() - 1;
    while (level >= 0 && !View(level).Bounds().Contains(pos - Origin(level)))
        --level;
    return level;
}

void TMenuSession::MouseMove(TPoint pos)
{
    const TPoint travel = pos - fOpenedAt;
    fIsArmed = fIsArmed || std::max(std::abs(travel.X), std::abs(travel.Y)) > MenuArmingDistance;
    if (!fIsArmed)
        return;

    const int level = LevelAt(pos);
    // The items that lead to the pointer, or to the last level when it is outside, stay lit.
    for (int other = 0; other < LevelCount(); ++other)
        if (other != level)
            Highlight(other, Level(other).Expanded);
    if (level < 0) {
        fScrollTimer.Stop();
        fSubMenuTimer.Stop();
        return;
    }

    const TMenuView& view = View(level);
    const int hit = view.ItemAt(pos - Origin(level));
    const int index = view.IsSelectable(hit) ? hit : -1;
    if (index != view.Highlighted || !fSubMenuTimer.Enabled()) {
        Highlight(level, index);
        FollowHighlightSoon(level);
    }

    const int arrow = view.ArrowAt(pos - Origin(level));
    fScrollTimer.OnTimer = [this, level, arrow] {
        if (level < LevelCount())
            Scroll(level, arrow);
    };
    if (arrow == 0)
        fScrollTimer.Stop();
    else if (!fScrollTimer.Enabled())
        fScrollTimer.Start(MenuScrollInterval);
}

void TMenuSession::FollowHighlightSoon(int level)
{
    fSubMenuTimer.OnTimer = [this, level] { OpenSubMenu(level); };
    fSubMenuTimer.StartOnce(SubMenuDelay);
}

void TMenuSession::MouseDown(TPoint pos)
{
    const int level = LevelAt(pos);
    if (level < 0) {
        Dismiss();
        return;
    }
    fIsArmed = true;
    MouseMove(pos);
    OpenSubMenu(level);
}

void TMenuSession::MouseUp(TPoint pos)
{
    const int level = LevelAt(pos);
    if (level < 0 || !fIsArmed)
        return;
    MouseMove(pos);
    Activate(level, false);
}

void TMenuSession::MouseWheel(TPoint pos, int delta)
{
    const int level = LevelAt(pos);
    if (level < 0)
        return;
    fWheelRest += delta * MenuRowsPerNotch;
    Scroll(level, -fWheelRest / WheelNotch);
    fWheelRest %= WheelNotch;
    MouseMove(pos);
}

bool TMenuSession::KeyDown(const TKeyEvent& event)
{
    const int level = LevelCount() - 1;
    const TMenuView& view = View(level);
    const int index = view.Highlighted;
    fSubMenuTimer.Stop();
    switch (event.Key) {
    case vkDown: MoveHighlight(index, 1); break;
    case vkUp: MoveHighlight(std::max(index, 0), -1); break;
    case vkHome: MoveHighlight(-1, 1); break;
    case vkEnd: MoveHighlight(0, -1); break;
    case vkReturn:
    case vkSpace: Activate(level, true); break;
    case vkRight:
        if (index >= 0 && !view.Item(index).Items.empty())
            Activate(level, true);
        break;
    case vkLeft:
    case vkEscape:
        if (level > 0)
            CloseLevelsAfter(level - 1);
        else if (event.Key == vkEscape)
            Dismiss();
        break;
    default: return false;
    }
    return true;
}

void TMenuSession::Text(std::string_view text)
{
    MoveHighlight(View(LevelCount() - 1).Highlighted, 1, FoldCase(text));
}

void TMenuSession::MoveHighlight(int from, int step, const std::string& prefix)
{
    TLevel& level = *fLevels.back();
    const int count = level.View.Count();
    for (int distance = 1; distance <= count; ++distance) {
        const int index = (from + count + distance * step) % count;
        if (level.View.IsSelectable(index) && FoldCase(level.View.Item(index).Caption).starts_with(prefix)) {
            level.View.Highlighted = index;
            level.View.Reveal(index);
            level.Invalidate();
            return;
        }
    }
}

} // namespace kestu::forms

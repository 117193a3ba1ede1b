#pragma once

#include "forms/MenuView.h"
#include "forms/Timer.h"

namespace kestu::forms {

/// An open pop-up menu: one window for each level, of which the first holds the mouse and the keys.
class TMenuSession : public std::enable_shared_from_this<TMenuSession> {
public:
    /// Called once, when the windows have gone: with the chosen item's command, or with none.
    using TFinishHandler = std::function<void(const TNotifyEvent& command)>;

    /// While `acceptsInput` answers false, as while a modal form blocks the menu's own, the first input to the menu
    /// closes it and chooses nothing.
    TMenuSession(TWindowHandle parent, TFinishHandler onFinish, std::function<bool()> acceptsInput = {});
    ~TMenuSession();

    /// False when there is nothing to show, or no window for it.
    bool Open(TMenu items, const TMenuPlacement& placement);
    void Dismiss() { Finish({}); }
    bool KeyDown(const TKeyEvent& event);
    /// Goes to the next item that starts with the text.
    void Text(std::string_view text);

    int LevelCount() const { return static_cast<int>(fLevels.size()); }
    const TMenuView& View(int level) const;
    /// Where the level lies on the screen.
    TPoint Origin(int level) const;

private:
    class TLevel;

    TLevel& Level(int level) const { return *fLevels[static_cast<std::size_t>(level)]; }
    bool AddLevel(TMenuView view, const TRect& bounds);
    void OpenSubMenu(int level);
    void CloseLevelsAfter(int level);
    void Highlight(int level, int index);
    void MoveHighlight(int from, int step, const std::string& prefix = {});
    void Activate(int level, bool byKey);
    void Scroll(int level, int rows);
    void Finish(TNotifyEvent command);

    /// Whether input to the windows may go on to the menu; if not, it closes.
    bool TakesInput();

    // Positions are on the screen.
    int LevelAt(TPoint pos) const;
    void MouseMove(TPoint pos);
    void MouseDown(TPoint pos);
    void MouseUp(TPoint pos);
    void MouseWheel(TPoint pos, int delta);
    void FollowHighlightSoon(int level);

    TWindowHandle fParent;
    TFinishHandler fOnFinish;
    std::function<bool()> fAcceptsInput;
    std::vector<std::unique_ptr<TLevel>> fLevels;
    TRect fWorkArea;
    TPoint fOpenedAt;
    /// False until the mouse has moved or pressed, so that the release of the opening click chooses nothing.
    bool fIsArmed = false;
    int fWheelRest = 0;
    TTimer fSubMenuTimer;
    TTimer fScrollTimer;
};

} // namespace kestu::forms

#pragma once

#include "forms/Types.h"

#include <optional>
#include <string>
#include <vector>

namespace kestu::forms {

/// One line of a pop-up menu. A menu is a plain value, built each time it opens:
///
///     form.PopupMenu({{.Caption = "Copy", .OnClick = [this] { Copy(); }, .ShortCutText = "Ctrl+C"},
///                     Separator(),
///                     SubMenu("View", {{.Caption = "Name", .Checked = true}})});
struct TMenuItem {
    /// Shown as it stands; "-" without a command is a separator. Separators at an end, or in a row, are dropped.
    std::string Caption{};
    TNotifyEvent OnClick{};
    bool Checked = false;
    bool Enabled = true;
    bool Visible = true;
    /// Only a label.
    std::string ShortCutText{};
    /// The item starts a new column.
    bool Break = false;
    /// The sub-menu.
    std::vector<TMenuItem> Items{};

    bool IsSeparator() const { return Caption == "-" && !OnClick && Items.empty(); }
};

using TMenu = std::vector<TMenuItem>;

inline TMenuItem Separator()
{
    return {.Caption = "-"};
}

/// An item that opens a sub-menu; disabled when that is empty.
inline TMenuItem SubMenu(std::string caption, TMenu items)
{
    const bool hasItems = !items.empty();
    return {.Caption = std::move(caption), .Enabled = hasItems, .Items = std::move(items)};
}

struct TMenuPlacement {
    /// An area of the screen for the menu to hang below, at least as wide as it; without one it opens at the mouse.
    std::optional<TRect> Below{};
    /// The item that the keys start from.
    int Highlighted = -1;
};

} // namespace kestu::forms

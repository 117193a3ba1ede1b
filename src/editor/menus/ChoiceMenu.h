#pragma once

#include "forms/Menu.h"

#include <string_view>

namespace kestu::editor {

/// One of the values of a setting.
template <typename T>
struct TChoice {
    T Value;
    std::string_view Caption;
    /// How the caption of the sub-menu names it.
    std::string_view State{};
    bool Visible = true;
};

/// An item for each choice, with the current one checked. `choose` gets the value of the one that is clicked.
template <typename T, std::size_t Count, typename TChoose>
forms::TMenu ChoiceItems(const TChoice<T> (&choices)[Count], std::type_identity_t<T> current, TChoose choose)
{
    forms::TMenu items;
    for (const TChoice<T>& choice : choices)
        items.push_back({.Caption = std::string(choice.Caption),
                         .OnClick = [choose, value = choice.Value] { choose(value); },
                         .Checked = choice.Value == current,
                         .Visible = choice.Visible});
    return items;
}

/// The same as a sub-menu whose caption tells the current choice: "Voice Mode: MONO".
template <typename T, std::size_t Count, typename TChoose>
forms::TMenuItem ChoiceSubMenu(std::string title, const TChoice<T> (&choices)[Count], std::type_identity_t<T> current,
                               TChoose choose)
{
    for (const TChoice<T>& choice : choices)
        if (choice.Value == current)
            title += ": " + std::string(choice.State);
    return forms::SubMenu(std::move(title), ChoiceItems(choices, current, choose));
}

} // namespace kestu::editor

#pragma once

#include <string>

// Small modal questions that belong to `CurrentForm()`. Without a display they act as cancelled.
namespace kestu::forms {

/// The text entered, or `defaultValue` when the user cancels.
std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& defaultValue);

/// Asks with the buttons `action` and "Cancel", of which Enter presses "Cancel".
bool Confirm(const std::string& caption, const std::string& question, const std::string& action);

} // namespace kestu::forms

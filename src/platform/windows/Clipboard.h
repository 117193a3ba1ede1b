#pragma once

#include "platform/windows/Win32.h"

#include <shellapi.h>

#include <vector>

/// The clipboard, and the list of files that it shares with drag and drop.
namespace kestu::platform {

std::string ReadClipboardText();
std::vector<std::string> ReadClipboardFiles();
/// An empty text leaves the clipboard empty.
void WriteClipboardText(std::string_view text);

std::vector<std::string> FilesOfDrop(HDROP drop);
/// A block in the format CF_HDROP, which the caller owns; null when memory is short.
HGLOBAL MakeDrop(const std::vector<std::string>& files);

} // namespace kestu::platform

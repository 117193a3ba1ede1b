#pragma once

#include <string>

namespace kestu::engine {

/// "C3" for note 60, "C#-2" for note 1; "---" outside 0..127.
std::string MidiNoteToName(int note);

} // namespace kestu::engine

#pragma once

#include "kitfiles/KestuData.h"
#include "shared/AutoFile.h"

#include <string>
#include <string_view>

/// Kits and older cells in the key-value container, under the keys that the engine's pads write.
namespace kestu::kitfiles {

/// The key prefix of the pad in a container-form cell.
inline constexpr std::string_view CellKeyPrefix = "KestuPadData";

/// The key prefix of a pad in a kit.
std::string PadKeyPrefix(int padIndex);

/// Whether a document holds a kit's keys: a pad's ("Pad" and a digit) or the kit information's, in any letter case.
/// A state is a kit too; options, cells and MIDI maps ("PadIndex0") are none.
bool HoldsKit(const shared::TAutoFile& document);

/// Reads a ".dkt" file. Raises EDamagedFile for one that is cut short or holds no kit, and what the typed reads raise.
TKestuData LoadDrumKitAutoFile(const std::string& fileName);

/// The document of a container-form cell. Raises as LoadDrumKitAutoFile does.
shared::TAutoFile LoadCellAutoFile(const std::string& fileName);

void ReadDrumKitInfoFromAutoFile(const shared::TAutoFile& document, TKestuData& data);
void ReadPadsFromAutoFile(const shared::TAutoFile& document, TKestuData& data);
TPadData ReadPadFromAutoFile(const shared::TAutoFile& document, std::string_view prefix);

} // namespace kestu::kitfiles

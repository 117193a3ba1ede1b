#pragma once

#include "platform/system/NativeXml.h"

#include <string>

namespace kestu::kitfiles {

/// Builds a tree of an SFZ file: "Group" elements under the root, "Region" elements under the latest group or else
/// the root, and under each an element for every opcode, named after it and holding its value.
class TSfzToXmlLoader {
public:
    void Load(const std::string& sfzFileName, platform::TNativeXml& xml);

private:
    platform::TXmlNode* fActiveNode = nullptr;
    platform::TXmlNode* fLastGroup = nullptr;
};

void LoadSfzAsXml(const std::string& sfzFileName, platform::TNativeXml& xml);

} // namespace kestu::kitfiles

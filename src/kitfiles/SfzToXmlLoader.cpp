/*
 * Grows the XML tree while TSfzParser fires its events, with one pointer to the node that takes
 * opcodes and another to the group that takes regions. Both point into the caller's tree and are
 * reset at each load.
 */
#include "kitfiles/SfzToXmlLoader.h"

#include "kitfiles/SfzParser.h"

namespace kestu::kitfiles {

using namespace platform;

void TSfzToXmlLoader::Load(const std::string& sfzFileName, TNativeXml& xml)
{
    TXmlNode& root = xml.Root() ? *xml.Root() : xml.CreateRoot("root");
    fActiveNode = fLastGroup = nullptr;

    TSfzParser parser;
    parser.OnGroupStart = [&] { fActiveNode = fLastGroup = &root.NodeNew("Group"); };
    parser.OnGroupEnd = [&] { fLastGroup = nullptr; };
    parser.OnRegionStart = [&] { fActiveNode = &(fLastGroup ? *fLastGroup : root).NodeNew("Region"); };
    parser.OnOpcode = [&](std::string_view name, std::string_view value) {
        // Opcodes before the first group or region have no node and are dropped.
        if (fActiveNode)
            fActiveNode->NodeNew(name).SetValue(value);
    };
    parser.Parse(sfzFileName);
}

void LoadSfzAsXml(const std::string& sfzFileName, TNativeXml& xml)
{
    TSfzToXmlLoader().Load(sfzFileName, xml);
}

} // namespace kestu::kitfiles

/*
 * Loads small documents, searches them, writes them out and checks that a failed load leaves no
 * root. FindNodes searches the whole tree below a node, while NodeByName looks at direct children
 * only, which is why it skips the first pad and returns the second.
 */
#include "platform/system/NativeXml.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace kestu::platform {
namespace {

TEST(NativeXml, FindsNamesAtAnyDepthInDocumentOrderAndAnyCase)
{
    TNativeXml xml;
    ASSERT_TRUE(xml.LoadFromBytes(AsBytes("<?xml version='1.0' encoding='windows-1252'?>"
                                          "<r><g><PAD n='Caf\xE9'> a &amp; b </PAD></g><!-- c --><pad N='2'/></r>")));
    const auto pads = xml.Root()->FindNodes("Pad");
    ASSERT_EQ(pads.size(), 2u);
    EXPECT_EQ(pads[0]->ReadAttribute("N"), "Café");
    EXPECT_EQ(pads[0]->Value(), "a & b");
    EXPECT_EQ(xml.Root()->NodeByName("Pad"), pads[1]);
}

TEST(NativeXml, AnyTextSurvivesASaveAndALoad)
{
    TNativeXml written, read;
    // XML 1.0 cannot hold the character 1, so a blank comes back in its place.
    written.CreateRoot("root").NodeNew("Pad").WriteAttribute("Name", "<\"é\" & '🥁'>\x01");
    // A lone E9 is not valid UTF-8 and comes back as é.
    written.Root()->WriteAttribute("File", "Caf\xE9.wav");
    ASSERT_TRUE(read.LoadFromBytes(AsBytes(written.ToText())));
    EXPECT_EQ(read.Root()->ReadAttribute("File"), "Café.wav");
    EXPECT_EQ(read.Root()->FindNode("Pad")->ReadAttribute("Name"), "<\"é\" & '🥁'> ");
}

TEST(NativeXml, AMalformedDocumentOrAnExternalEntityLeavesItEmpty)
{
    const test::TTempFolder folder;
    // The entity names a file that exists, so the load cannot fail merely because nothing is
    // there.
    const std::string entity = "<!DOCTYPE r [<!ENTITY e SYSTEM '" + folder.Write("secret", "x") + "'>]><r>&e;</r>";
    for (const std::string& text : {std::string(), std::string("<r><a></r>"), std::string("<r><a/>"), entity}) {
        TNativeXml xml;
        EXPECT_FALSE(xml.LoadFromBytes(AsBytes(text))) << text;
        EXPECT_EQ(xml.Root(), nullptr);
    }
}

TEST(NativeXml, DeepNestingIsSafeToParseSearchWriteAndFree)
{
    constexpr std::size_t Depth = 100000;
    std::string text;
    for (std::size_t i = 0; i < 2 * Depth; ++i)
        text += i < Depth ? "<a>" : "</a>";
    TNativeXml xml;
    ASSERT_TRUE(xml.LoadFromBytes(AsBytes(text)));
    // The node that the search starts from is not counted: of 100000 nested elements 99999 lie
    // below the root.
    EXPECT_EQ(xml.Root()->FindNodes("a").size(), Depth - 1);
    EXPECT_TRUE(xml.ToText().ends_with("\n</a>\r\n"));
}

} // namespace
} // namespace kestu::platform

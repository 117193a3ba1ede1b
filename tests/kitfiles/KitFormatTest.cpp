/*
 * Writes small files and checks which drum kit or cell format is detected from extension and
 * content together. Detecting a format and listing a file as a kit are separate questions, and the
 * first table asks both of each file.
 */
#include "KitFilesFixture.h"

namespace kestu::kitfiles {
namespace {

using KitFormat = TKitFilesFixture;

TEST_F(KitFormat, GoesByExtensionAndThenByContent)
{
    // A .kit or .gru file stays listed even when its content is unknown, as i.kit and k.gru show.
    // A .txt file must earn its place by content: four numbers before the name make e.txt a kit,
    // while the empty fourth field rules out f.txt.
    const struct {
        const char* name;
        const char* content;
        TDrumKitFormat format;
        bool listedAsKit;
    } cases[] = {
        {"a.dkt", "AutoFileData....", dfKestu, true},
        {"b.DKT", R"(<root filetype="Kestu Drum Kit"/>)", dfKestuHR, true},
        {"c.dkt", R"(<root FileType="kestu drum kit"/>)", dfKestu, true},
        {"d.PGM", "", dfMpc, true},
        {"e.txt", "read me\r\n1,2,3,4,Kick,kick.wav", dfLM4, true},
        {"f.txt", "1,2,3,,Kick,kick.wav", dfUnknown, false},
        {"g.KIT", R"(<batterypatch FileType="guru eng"/>)", dfBattery, true},
        {"h.kit", R"(<x FileType="GURU eng"/>)", dfGuru, true},
        {"i.kit", R"(<x FileType="guru all"/>)", dfUnknown, true},
        {"j.gru", R"(<x FileType="guru all"/>)", dfGuruAll, true},
        {"k.gru", "<x", dfUnknown, true},
        {"l.GeistKit", "", dfGeist, true},
        {"m.sfz", "", dfSFZ, true},
        {"n.202", "", df202, true},
        {"o.wav", "", dfUnknown, false},
    };
    for (const auto& c : cases) {
        const std::string path = Folder.Write(c.name, c.content);
        EXPECT_EQ(GetDrumKitFileType(path), c.format) << c.name;
        EXPECT_EQ(IsDrumKitFile(path), c.listedAsKit) << c.name;
    }
    // A file that cannot be opened gives dfUnknown, not an exception.
    for (const char* missing : {"no.txt", "no.kit", "no.gru"})
        EXPECT_EQ(GetDrumKitFileType(Folder / missing), dfUnknown);
}

// XML content wins over the older .pad extension, and XML of another file type is no cell even
// when named .cel.
TEST_F(KitFormat, KnowsAnXmlCellByItsContentAndAnOlderOneByItsExtension)
{
    EXPECT_EQ(GetCellFileType(Folder.Write("a.cel", R"(<root FileType="Kestu Cell"/>)")), cfXml);
    EXPECT_EQ(GetCellFileType(Folder.Write("b.pad", R"(<root FileType="Kestu Cell"/>)")), cfXml);
    EXPECT_EQ(GetCellFileType(Folder.Write("c.PAD", "AutoFileData")), cfContainer);
    EXPECT_EQ(GetCellFileType(Folder.Write("d.cel", R"(<root FileType="Kestu Drum Kit"/>)")), cfNotACell);
}

} // namespace
} // namespace kestu::kitfiles

/*
 * Puts damaged settings files into the data folder, loads the module, creates and drops one
 * instance, unloads, and then looks at what the unload left on the disk. The first test runs a
 * table of named damages with the expected outcome of each, the second goes through the damages
 * that DamagesAtEveryField makes, and the third loads a sequence of damages over one another. The
 * fixtures supply the intact bytes, a cut position and a way to list what a written file holds.
 * The damaged file has to be written before the module is loaded, and the results are read after
 * Unload, since the unload writes the settings.
 */
#include "SettingsFiles.h"

#include <algorithm>

namespace kestu::test {
namespace {

using namespace platform;

// What the file written at the unload should still hold: everything, the items ahead of the
// fixture's cut, or an empty list.
enum TKept { kAll, kBeforeTheCut, kNothing };

// The module writes its settings over these files as it unloads: a damage must not cost what they still hold.
TEST(DamagedSettings, KeepWhatTheyHoldAndACopyOfTheDamagedFileThroughALoadAndAnUnload)
{
    const TTempFolder sources;
    const TSettingsFixture files[] = {OptionsFile(sources), MidiMapFile()};
    // The offset is captured by copy, because the returned function is called long after cutAt has
    // returned. The unnamed second parameter is there to match the table's signature.
    const auto cutAt = [](std::size_t offset) {
        return [=](const std::string& whole, std::size_t) { return whole.substr(0, offset); };
    };
    // Either ends the reading after the first item.
    const auto secondNameLength = [](std::int32_t length) {
        return [=](const std::string& whole, std::size_t) {
            std::string damaged = whole;
            // The fourth length field is overwritten in place, so the file keeps its size and its
            // other bytes. memcpy is used because the field may lie at any offset, aligned or not.
            std::memcpy(&damaged[LengthFields(whole).at(3)], &length, sizeof length);
            return damaged;
        };
    };
    // Each row turns the intact bytes into damaged ones. The foreign row passes its length of 16
    // explicitly, as the literal contains zero bytes and would otherwise end after five
    // characters. The empty and the whole file are the two rows that expect no copy.
    const struct {
        const char* what;
        std::function<std::string(const std::string& whole, std::size_t cut)> damage;
        TKept kept;
        bool copied;
    } damages[] = {
        {"end marker cut off", [](const std::string& whole, std::size_t) { return whole.substr(0, whole.size() - 4); },
         kAll, true},
        {"garbage for an end marker",
         [](const std::string& whole, std::size_t) { return whole.substr(0, whole.size() - 4) + "\xDE\xAD\xBE"; }, kAll,
         true},
        {"garbage after the end", [](const std::string& whole, std::size_t) { return whole + "\x13\x37"; }, kAll, true},
        {"cut in the middle of a value", [](const std::string& whole, std::size_t cut) { return whole.substr(0, cut); },
         kBeforeTheCut, true},
        {"cut in its head", cutAt(20), kNothing, true},
        {"a name length of 0 before the second item", secondNameLength(0), kNothing, true},
        {"a name length of -1 before the second item", secondNameLength(-1), kNothing, true},
        {"empty", cutAt(0), kNothing, false},
        {"foreign", [](const std::string&, std::size_t) { return std::string("RIFF\x24\0\0\0WAVEfmt ", 16); }, kNothing,
         true},
        {"whole", [](const std::string& whole, std::size_t) { return whole; }, kAll, false},
    };
    for (const auto& [what, damage, kept, copied] : damages) {
        // A new installation for each row, so that copies left by an earlier damage cannot be
        // counted here.
        TInstalledModule installed;
        for (const TSettingsFixture& file : files)
            installed.Folder.Write("Kestu Data/" + file.Name, damage(file.Whole, file.Cut));
        // The unnamed instance is destroyed at the end of this statement, so none is left when the
        // module is unloaded.
        host::TInstance{installed.Module()};
        installed.Unload();

        for (const TSettingsFixture& file : files) {
            const std::string path = JoinPath(installed.DataDir, file.Name);
            const std::vector<std::string> expected = kept == kAll            ? file.All
                                                      : kept == kBeforeTheCut ? file.BeforeTheCut
                                                                              : std::vector<std::string>{};
            EXPECT_EQ(file.Held(path), expected) << file.Name << ", " << what;
            // The copies are compared by content: one copy, byte for byte equal to the damaged
            // file, or none.
            EXPECT_EQ(CopiesOf(path), copied ? std::vector{damage(file.Whole, file.Cut)} : std::vector<std::string>{})
                << file.Name << ", " << what;
        }
    }
}

// Every kind of damage at every field of both files: what the file held is still on the disk after the unload,
// as the file itself or as a copy, and the file that the module wrote holds nothing that the damaged one did not.
TEST(DamagedSettings, NoDamageAtAnyFieldCostsWhatTheFileHeld)
{
    const TTempFolder sources;
    const TSettingsFixture files[] = {OptionsFile(sources), MidiMapFile()};
    const std::vector<std::string> damaged[] = {DamagesAtEveryField(files[0].Whole),
                                                DamagesAtEveryField(files[1].Whole)};
    TInstalledModule installed;
    // Both files are damaged in every round, and the shorter list starts over. With 10 and 7
    // damages, round 8 uses damage 8 of the first file and damage 1 of the second.
    const std::size_t rounds = std::max(damaged[0].size(), damaged[1].size());
    for (std::size_t round = 0; round < rounds; ++round) {
        // The installation is shared by all rounds, so copies from the round before must go, or
        // they would count towards the limit of one below.
        ClearFolder(installed.DataDir);
        for (int f = 0; f < 2; ++f)
            installed.Folder.Write("Kestu Data/" + files[f].Name, damaged[f][round % damaged[f].size()]);
        host::TInstance{installed.Module()};
        installed.Unload();

        for (int f = 0; f < 2; ++f) {
            const std::string& bytes = damaged[f][round % damaged[f].size()];
            const std::string path = JoinPath(installed.DataDir, files[f].Name);
            const std::vector<std::string> copies = CopiesOf(path);
            const std::string where = files[f].Name + ", damage " + std::to_string(round % damaged[f].size());
            // Comparing inside EXPECT_TRUE makes a failure print the file and damage number
            // instead of the binary contents.
            EXPECT_TRUE(installed.Folder.Read("Kestu Data/" + files[f].Name) == bytes ||
                        std::ranges::find(copies, bytes) != copies.end())
                << where;
            EXPECT_LE(copies.size(), 1u) << where;
        }
        // A binding that the damage took is not made up anew.
        EXPECT_THAT(files[1].Held(JoinPath(installed.DataDir, files[1].Name)),
                    testing::AllOf(testing::SizeIs(testing::Le(2u)), testing::Each(testing::Ne("-1"))))
            << "damage " << round % damaged[1].size();
    }
}

TEST(DamagedSettings, EachDamageGetsACopyOfItsOwnAndASecondLoadOfTheSameNone)
{
    const TTempFolder sources;
    const TSettingsFixture options = OptionsFile(sources);
    const std::string first = options.Whole.substr(0, options.Cut), second = options.Whole.substr(0, 40);
    TInstalledModule installed;
    // The folder is not cleared between the loads, so copies add up. The third load brings the
    // first damage again and must recognise the copy that is already there.
    for (const std::string& damaged : {first, second, first}) {
        installed.Folder.Write("Kestu Data/Kestu.options", damaged);
        host::TInstance{installed.Module()};
        installed.Unload();
    }
    const std::string path = JoinPath(installed.DataDir, "Kestu.options");
    // Three loads leave two copies, in the order in which the damages first appeared.
    EXPECT_EQ(CopiesOf(path), (std::vector{first, second}));
    EXPECT_EQ(installed.Folder.Read("Kestu Data/Kestu.options.damaged"), first);
}

} // namespace
} // namespace kestu::test

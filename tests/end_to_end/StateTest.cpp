/*
 * Saves a project as a chunk, restores it and checks that nothing was lost or half changed. The
 * fixture describes a two-pad project in State, opens it and edits two parameters, so that a chunk
 * has to carry more than the instance was opened with. Tests then vary what the restore meets:
 * missing or moved sample files, damaged data, too little memory, or the module's own buffer. Most
 * of the comparing goes through a second, fresh instance that must match the first in parameters,
 * chunk bytes and sound.
 */
#include "ModuleTest.h"
#include "support/AllocationCounter.h"

#include <cstring>

namespace kestu::test {
namespace {

using namespace platform;

class Project : public TModuleTest {
protected:
    Project()
    {
        // Pad 0 holds a ramp and pad 5 a steady level of 0.1, sent to output 2. Outputs are pairs
        // of channels, so the tests hear pad 5 in channel 2 * 2 = 4. Its name ends in a two-byte
        // UTF-8 letter, and it answers to note 70.
        SetRampPad(0);
        SetSteadyPad(5, 0.1f);
        State.Set(0, "FxModuleFxType", "Lp").Set(5, "CurOutput", "2").Set(5, "PadName", "Caf\xC3\xA9");
        for (const char* key : {"TriggerLow5", "TriggerHigh5", "TriggerRoot5"})
            State.AddInteger(key, 70);
        State.AddInteger("NumOutputs", 6);
        State.AddInteger("PitchBendLink", 1);
    }

    /// Opens the project, and changes it as a user would.
    std::unique_ptr<TInstance> OpenAndEdit()
    {
        auto instance = Open();
        instance->ProcessBlock(1);
        instance->SetParameter(ParameterIndex(0, ppPitch), 0.7f);
        instance->SetParameter(ParameterIndex(5, ppVolume), 0.25f);
        return instance;
    }

    static TChannels PlayPhrase(TInstance& instance)
    {
        // The last message bends the pitch at frame 600, while both notes sound: 100 * 128 + 0 =
        // 12800, above the centre of 8192.
        return Play(instance, {NoteOn(3, 36, 100), NoteOn(40, 70), {600, {0xE0, 0, 100}}});
    }

    // The first instance must not have played any notes yet, because both play the same phrase at
    // the end and must match sample for sample.
    void ExpectTheSameInASecondInstance(TInstance& first, const TBytes& chunk)
    {
        TInstance second(Installed.Module());
        ASSERT_TRUE(second.SetChunk(chunk));
        // Gives the second instance the same one-frame block that OpenAndEdit gave the first.
        second.ProcessBlock(1);
        ASSERT_EQ(second.Effect().NumOutputs, 6);
        for (int index = 0; index < 226; ++index)
            EXPECT_EQ(second.GetParameter(index), first.GetParameter(index)) << "parameter " << index;
        EXPECT_TRUE(second.GetChunk() == first.GetChunk());

        const TChannels sound = PlayPhrase(second);
        // These two levels keep the comparison below from passing on silence. The steady 0.1 of
        // pad 5 comes out as 0.05 because its volume was set to 0.25.
        EXPECT_GT(sound[0].back(), 0.01f);
        EXPECT_THAT(sound[4].back(), Near(0.05f));
        EXPECT_TRUE(sound == PlayPhrase(first));
    }
};

TEST_F(Project, ComesBackFromItsSampleFiles)
{
    const auto first = OpenAndEdit();
    const TBytes chunk = first->GetChunk();
    // The fallback is true, so a chunk without this item fails as well.
    EXPECT_FALSE(TState(chunk).BooleanOr("EmbedSamplesInProjectFile", true));
    ExpectTheSameInASecondInstance(*first, chunk);
}

TEST_F(Project, CarriesItsSamplesWhenTheirFilesAreGone)
{
    const auto first = OpenAndEdit();
    // One file goes before the chunk is made and the other after it. Pad 5 still has its file when
    // the state is saved, yet must come back without it, so one missing file makes the chunk carry
    // both samples.
    ASSERT_TRUE(RemoveFile(Installed.Folder / "Samples/Pad 0.wav"));
    const TBytes chunk = first->GetChunk();
    ASSERT_TRUE(RemoveFile(Installed.Folder / "Samples/Pad 5.wav"));
    ExpectTheSameInASecondInstance(*first, chunk);
}

TEST_F(Project, StaysAsItIsWhenAChunkIsDamagedOrForeign)
{
    const auto instance = OpenAndEdit();
    const TBytes chunk = instance->GetChunk();
    EXPECT_FALSE(instance->SetChunk(TByteSpan(chunk).first(chunk.size() / 2)));
    EXPECT_FALSE(instance->SetChunk(AsBytes("<state of another plug-in/>")));
    EXPECT_TRUE(instance->GetChunk() == chunk);
}

TEST_F(Project, ARestoreWhoseSamplesDoNotFitIsRefusedWholeAndReported)
{
    // A Windows module allocates through its own runtime, which the test program's limit does not reach.
    if (SystemName == "Windows")
        GTEST_SKIP() << "the module's allocations cannot be limited from the test program";
    // The report that is read at the end lies in this folder.
    Installed.Folder.MakeFolder("Kestu Data/Debug Data");
    const auto first = OpenAndEdit();
    for (const char* sample : {"Samples/Pad 0.wav", "Samples/Pad 5.wav"})
        ASSERT_TRUE(RemoveFile(Installed.Folder / sample));
    // Both files are gone by now, so this chunk holds the samples themselves.
    const TBytes embedded = first->GetChunk();
    TInstance second(Installed.Module());
    const TBytes before = second.GetChunk();

    {
        // Room for the document and for little more than one of its two samples.
        const TAllocationLimit limit(4096, embedded.size() + embedded.size() / 4);
        // Dispatched directly to see the module's own answer, 0 for a refusal. The limit ends with
        // the block, so the calls after it can allocate again, and the same chunk is then
        // accepted.
        EXPECT_EQ(second.Dispatch(TEffectRequest::SetChunk, 0, std::ssize(embedded),
                                  const_cast<std::uint8_t*>(embedded.data())),
                  0);
    }
    EXPECT_TRUE(second.GetChunk() == before);
    EXPECT_THAT(Installed.Folder.Read("Kestu Data/Debug Data/Kestu Bug Report.txt"),
                testing::HasSubstr("not enough memory for the samples of this project"));
    ExpectTheSameInASecondInstance(*first, embedded);
}

TEST_F(Project, ARestoreWhoseSampleFilesDoNotFitIsRefusedWholeAtEveryLimit)
{
    if (SystemName == "Windows")
        GTEST_SKIP() << "the module's allocations cannot be limited from the test program";
    const auto first = OpenAndEdit();
    const TBytes named = first->GetChunk();
    const auto sounds = [](TInstance& instance) {
        return std::array{LevelAfter(instance, {NoteOn(0, 36)}), Play(instance, {NoteOn(0, 70)})[4].back()};
    };
    const auto whole = sounds(*first);

    // From no room for any sample to room for both, each reading a file and making its frames.
    constexpr std::size_t Step = SampleFrames * sizeof(float) / 4;
    // A step is a quarter of one sample's floats, so 40 steps reach ten times that size beyond the
    // document. Each budget gets a fresh instance, and no earlier attempt can help a later one.
    for (std::size_t budget = named.size(); budget < named.size() + 40 * Step; budget += Step) {
        TInstance second(Installed.Module());
        const TBytes before = second.GetChunk();
        std::intptr_t answer = 0;
        {
            const TAllocationLimit limit(4096, budget);
            answer = second.Dispatch(TEffectRequest::SetChunk, 0, std::ssize(named),
                                     const_cast<std::uint8_t*>(named.data()));
        }
        // Just two outcomes pass: refused with the state unchanged, or taken with both pads
        // sounding as in the first instance. One pad restored without the other fails either way.
        if (answer == 0)
            EXPECT_TRUE(second.GetChunk() == before) << budget;
        else
            EXPECT_EQ(sounds(second), whole) << budget;
    }
}

TEST_F(Project, TakesBackTheVeryBytesThatItHandedOut)
{
    const auto instance = OpenAndEdit();
    void* data = nullptr;
    const std::intptr_t size = instance->Dispatch(TEffectRequest::GetChunk, 0, 0, &data);
    instance->SetParameter(ParameterIndex(5, ppVolume), 1);
    // The pointer leads into memory that the module owns, so the module restores from its own
    // buffer and must not overwrite it before it has read it. The volume of 1 set in between shows
    // that the restore took place.
    EXPECT_EQ(instance->Dispatch(TEffectRequest::SetChunk, 0, size, data), size);
    EXPECT_EQ(instance->GetParameter(ParameterIndex(5, ppVolume)), 0.25f);
}

TEST_F(Project, TheStateHandedOutStaysWholeUntilTheNextRequestForIt)
{
    const auto instance = OpenAndEdit();
    const TBytes expected = instance->GetChunk();
    const std::uint8_t* data = nullptr;
    const auto size = static_cast<std::size_t>(instance->Dispatch(TEffectRequest::GetChunk, 0, 0, &data));
    ASSERT_EQ(size, expected.size());

    // A host may copy the state on another thread while its interface thread restarts the instance.
    instance->Suspend();
    instance->Resume();
    // Memory given back would soon be handed out again.
    const std::vector<TBytes> later(4, TBytes(size, 0x55));
    // Compared as integers, since the order of pointers into separate blocks is unspecified. Two
    // ranges overlap when each starts before the other ends: with 50 bytes at 100 and at 160, 160
    // < 150 fails, so they are apart.
    const auto at = [](const std::uint8_t* byte) { return reinterpret_cast<std::uintptr_t>(byte); };
    for (const TBytes& bytes : later)
        EXPECT_FALSE(at(bytes.data()) < at(data) + size && at(data) < at(bytes.data()) + size);
    EXPECT_TRUE(std::equal(data, data + size, expected.begin()));
}

TEST_F(Project, FindsMovedSamplesInTheFolderThatReaperNames)
{
    // Static, because a lambda that turns into a plain function pointer cannot capture anything.
    static std::string projectFolder;
    projectFolder = Installed.Folder / "Samples";
    void (*const getProjectPath)(char*, int) = [](char* path, int size) {
        std::strncpy(path, projectFolder.c_str(), size - 1);
    };
    const auto extension = [&](const THostCall& call) -> THostAnswer {
        if (call.Request == THostRequest::VendorSpecific && static_cast<std::uint32_t>(call.Index) == 0xDEADBEEF &&
            static_cast<std::uint32_t>(call.Value) == 0xDEADF00D &&
            std::string_view(static_cast<char*>(call.Ptr)) == "GetProjectPath")
            return reinterpret_cast<std::intptr_t>(getProjectPath);
        return std::nullopt;
    };

    // The stored path leads to a folder without the file, which really lies in Samples. Both hosts
    // below answer alike and differ only in their product name, so the name decides whether the
    // sample is found.
    State.SetLayer(5, 0, Installed.Folder / "Elsewhere/Pad 5.wav").Set(5, "CurOutput", "0");
    EXPECT_THAT(LevelAfter(*Open({.Product = "REAPER", .OnCall = extension}), {NoteOn(0, 70)}), Near(0.1f));
    EXPECT_EQ(LevelAfter(*Open({.Product = "Cubase", .OnCall = extension}), {NoteOn(0, 70)}), 0);
}

TEST_F(Project, LeavesOptionsAndLearntControllersForTheNextLoad)
{
    State.AddInteger("MidiMapMappedControlCount", 1);
    State.AddInteger("MidiMapParType0", 3);
    State.AddInteger("MidiMapMidiCC0", 20);
    Open();
    // The instance is already gone, as nothing kept what Open returned. Unloading writes the
    // files, and the next call to Module() has to read them back.
    Installed.Unload();

    EXPECT_TRUE(FileExists(JoinPath(Installed.DataDir, "Kestu.options")));
    EXPECT_EQ(TState(TInstance(Installed.Module()).GetChunk()).IntegerOr("MidiMapMidiCC0", 0), 20);
}

} // namespace
} // namespace kestu::test

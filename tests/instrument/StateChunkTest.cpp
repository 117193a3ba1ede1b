/*
 * Saves the state of one instance with GetChunk, restores it with SetChunk in another or in the
 * same one, and compares sound, settings and saved bytes. A chunk is a serialized TAutoFile, an
 * ordered list of named items, so tests can look up single keys, drop or add items and hand the
 * altered document back. Often Effect is the source and Other the target. The MIDI map is shared
 * by the instances, so tests clear or bind it between a save and a restore. A restore that fails
 * must leave the earlier state whole, which is checked by saving again.
 */
#include "instrument/IgnoringPrompt.h"
#include "instrument/InstrumentFixture.h"
#include "instrument/StatesByPad.h"
#include "platform/system/Text.h"
#include "support/AllocationCounter.h"

#include <thread>

namespace kestu::instrument {
namespace {

using namespace testing;
using platform::TBytes;
using shared::TAutoFile;

class StateChunk : public test::TInstrumentFixture {
protected:
    TAutoFile SavedDocument()
    {
        // EXPECT is used because the fatal ASSERT macros work only in functions that return void.
        // After a failure the caller gets whatever the document then holds.
        TAutoFile af;
        EXPECT_TRUE(af.LoadFromMemoryStream(Effect.GetChunk()));
        return af;
    }

    static TBytes ChunkOf(const TAutoFile& af)
    {
        TBytes chunk;
        af.SaveToMemoryStream(chunk);
        return chunk;
    }

    // Copies the remaining items as raw bytes and in their order, whatever type they were written
    // as. The prefix is compared with its exact letter case.
    static TAutoFile Without(const TAutoFile& af, std::string_view prefix)
    {
        TAutoFile rest;
        for (const TAutoFile::TItem& item : af.ItemList())
            if (!item.Name.starts_with(prefix))
                rest.AddStream(item.Name, platform::AsBytes(item.Data));
        return rest;
    }

    TMasterEffect Other;
    // Declared after Other because it holds a reference to it and detaches itself in its
    // destructor. Members are destroyed in reverse order, so Other is still alive then.
    test::TRecordingHost OtherHost{Other};
};

TEST_F(StateChunk, HoldsItsKeysInTheOrderThatProjectsHave)
{
    const TAutoFile af = SavedDocument();
    std::vector<std::string> names;
    for (const TAutoFile::TItem& item : af.ItemList())
        names.push_back(item.Name);

    EXPECT_THAT(std::vector(names.begin(), names.begin() + 5),
                ElementsAre("TriggerPad0", "TriggerChannel0", "TriggerLow0", "TriggerHigh0", "TriggerRoot0"));
    // Sixteen pads with five trigger keys each fill places 0 to 79, so the kit's keys start at 80.
    EXPECT_THAT(std::vector(names.begin() + 80, names.begin() + 84),
                ElementsAre("DrumKitInfoLoaded", "DrumKitInfoFilename", "DrumKitInfoKitName", "Pad0FxModuleFxType"));
    EXPECT_THAT(std::vector(names.end() - 9, names.end()),
                ElementsAre("Pad15IsLocked", "MidiMapMappedControlCount", "PitchMode", "NumOutputs",
                            "EmbedSamplesInProjectFile", "BrowserIsOpen", "TriggerMapFile", "PitchBendLink",
                            "ModWheelLink"));
}

TEST_F(StateChunk, ASecondInstanceSoundsTheSameAndHoldsTheSameSettings)
{
    AddLayer(3, 0.25f);
    AddLayer(3, 0.5f);
    Effect.MutablePads()[3].SetRegion({9, 60, 64, 62});
    Effect.MutablePads()[4].SetRegion({shared::AnyChannel, -1, -1, -1});
    // Output pair 2 covers channels 4 and 5, the last two of the six outputs set below. That is
    // where the restored sound is expected.
    Effect.MutablePads()[3].SetCurOutput(2);
    Effect.MutablePads()[3].SetVolume(0.5f);
    Effect.ChangeNumOutputs(6);
    Effect.SetDrumKitInfo({true, Globals.Folder / "Rock.dkt", "Rock"});
    Effect.SetPitchMode(true);
    Effect.SetBrowserIsVisible(true);
    Effect.SetPitchBendLink(pb6Tones);
    Effect.SetModWheelLink(mwVolume);
    Effect.SetTriggerMapFileName("Mine.ini");
    SharedMidiMap().Bind({1, pnPadPitch, 20});

    for (const shared::TEmbedSamples embed : {shared::esAlways, shared::esNever}) {
        Options.EmbedSamples = embed;
        const TBytes chunk = Effect.GetChunk();
        // The map is shared, so without this the binding would still be there and a restore that
        // forgot it would pass. The restore binds it again, which the next round's save relies on.
        SharedMidiMap().Clear();
        TMasterEffect restored;
        const test::TRecordingHost host(restored);
        // A sample on a pad that is empty in the chunk must be gone after the restore, or the
        // saved bytes would differ.
        restored.LoadSample(7, WriteSample("Stale.wav", 1));

        ASSERT_TRUE(restored.SetChunk(chunk));
        EXPECT_EQ(restored.GetChunk(), chunk);
        // Note 62 on channel 9 lies in the region of pad 3. Its two layers sound together at half
        // volume, (0.25 + 0.5) * 0.5 = 0.375.
        restored.Trigger(9, 62, 127);
        EXPECT_THAT(Outputs(restored, 6), Pointwise(FloatNear(Tolerance), {0.f, 0.f, 0.f, 0.f, 0.375f, 0.375f}));
    }
}

TEST_F(StateChunk, EmbedsAllSamplesOnceOneHasLostItsFile)
{
    const std::string first = AddLayer(0, 0.25f);
    const std::string second = AddLayer(1, 0.5f);
    EXPECT_FALSE(SavedDocument().Contains("Pad0LayersSampleData0SampleData"));

    // One lost file is enough to embed the samples of the other pads too. That is why the first
    // file can be removed after the save and still sound in the restored instance.
    platform::RemoveFile(second);
    const TAutoFile af = SavedDocument();
    EXPECT_TRUE(af.BooleanOr("EmbedSamplesInProjectFile", false));

    platform::RemoveFile(first);
    ASSERT_TRUE(Other.SetChunk(ChunkOf(af)));
    EXPECT_THAT(LayerLevels(Other.Pads()[0]), ElementsAre(0.25f));
    EXPECT_THAT(LayerLevels(Other.Pads()[1]), ElementsAre(0.5f));
    EXPECT_TRUE(Other.OrphanedSamplesExist());
}

TEST_F(StateChunk, AnEmbeddedOrChangedSampleIsNeverExchangedForTheFileOfItsName)
{
    AddLayer(0, 0.25f);
    const std::string rewritten = AddLayer(1, 0.5f);
    WriteSample(platform::ExtractFileName(rewritten), 0.5f); // The same sound again.
    // The file was written again with the same sound, so it still counts as the sample's own. The
    // default of true makes an absent key fail the check.
    EXPECT_FALSE(SavedDocument().BooleanOr("EmbedSamplesInProjectFile", true));

    // From here the file holds another sound than the one loaded. One chunk is saved while it lies
    // there and one after its removal, and both have to carry the sound 0.5 themselves.
    WriteSample(platform::ExtractFileName(rewritten), 0.125f);
    const TBytes changed = Effect.GetChunk();
    platform::RemoveFile(rewritten);
    const TBytes embedded = Effect.GetChunk();
    WriteSample(platform::ExtractFileName(rewritten), 0.125f); // Another sound of that name lies there now.

    for (const TBytes* chunk : {&changed, &embedded}) {
        TMasterEffect restored;
        ASSERT_TRUE(restored.SetChunk(*chunk));
        EXPECT_TRUE(restored.OrphanedSamplesExist());
        // The state goes through a second save and restore, as the embedded sound must outlast
        // that too. Reading the file by its name would give 0.125 in place of 0.5.
        ASSERT_TRUE(Other.SetChunk(restored.GetChunk()));
        EXPECT_THAT(LayerLevels(Other.Pads()[0]), ElementsAre(0.25f));
        EXPECT_THAT(LayerLevels(Other.Pads()[1]), ElementsAre(0.5f));
    }
}

TEST_F(StateChunk, AStateWhoseSamplesDoNotFitChangesNothingAndSaysWhy)
{
    constexpr int Pads = 8;
    constexpr int Frames = 40000;
    Options.EmbedSamples = shared::esAlways;
    for (int pad = 0; pad < Pads; ++pad)
        Other.LoadSample(pad, WriteSample("Big " + std::to_string(pad) + ".wav", 0.5f, Frames));
    const TBytes big = Other.GetChunk();
    AddLayer(0, 0.25f);
    const TBytes before = Effect.GetChunk();

    {
        // Room for the document, and for about half of its samples as stereo floats.
        const test::TAllocationLimit limit(Frames, big.size() + Pads / 2 * 2 * Frames * sizeof(float));
        EXPECT_THROW(static_cast<void>(Effect.SetChunk(big)), ENotEnoughMemory);
    }
    EXPECT_EQ(Effect.GetChunk(), before);
    EXPECT_THAT(LayerLevels(0), ElementsAre(0.25f));

    // With the limit gone the same chunk must load, so the failed attempt may leave nothing behind
    // that stands in the way.
    ASSERT_TRUE(Effect.SetChunk(big));
    for (int pad = 0; pad < Pads; ++pad)
        EXPECT_THAT(LayerLevels(pad), ElementsAre(0.5f)) << pad;
}

TEST_F(StateChunk, MemoryThatRunsOutAnywhereInARestoreLeavesTheOldStateWholeOrTheNewOne)
{
    // The new state differs in every part that a restore sets: pads, kit, notes, outputs, links and the map.
    for (const int pad : {0, 7}) {
        Other.LoadSample(pad, WriteSample("New " + std::to_string(pad) + ".wav", 0.5f));
        Other.LoadSample(pad, WriteSample("Newer " + std::to_string(pad) + ".wav", 0.75f));
        Other.MutablePads()[pad].SetVolume(0.5f);
    }
    Other.SetDrumKitInfo({true, Globals.Folder / "New.dkt", "New"});
    Other.MutablePads()[7].SetRegion({shared::AnyChannel, 70, 72, 71});
    Other.ChangeNumOutputs(8);
    Other.SetPitchBendLink(pb6Tones);
    // Touching the volume of pad 7, turning learning on and moving controller 20 puts a binding in
    // the map, so the new state differs there as well.
    Other.MidiManager().SetLastPar(7, pnPadVolume);
    Other.MidiManager().SetMidiLearnOn(true);
    Other.MidiManager().ProcessMidi(20, 0);
    const TBytes newState = Other.GetChunk();
    // The new state already holds the binding. Clearing the shared map keeps it out of the old
    // state that is saved below.
    instrument::SharedMidiMap().Clear();
    // One that, as a host's C callbacks do, raises nothing when it is told of the outputs.
    struct TQuietHost : test::TRecordingHost {
        using TRecordingHost::TRecordingHost;
        bool IOChanged() override { return true; }
        void SetNumOutputs(int) override {}
    } quiet(Effect);
    AddLayer(0, 0.25f);
    const TBytes before = Effect.GetChunk();
    // A trial run without failures fixes what a successful restore looks like when saved, and
    // proves that the way back to the old state is exact. The loop below relies on both.
    ASSERT_TRUE(Effect.SetChunk(newState));
    const TBytes after = Effect.GetChunk();
    ASSERT_TRUE(Effect.SetChunk(before));
    ASSERT_EQ(Effect.GetChunk(), before);

    bool failed = true;
    // Each round lets allocation k fail, counted from 0, and the loop ends with the first k that
    // the restore never reaches. Thus each allocation along the way fails once.
    for (std::size_t k = 0; failed; ++k) {
        bool restored = false;
        {
            const test::TFailingAllocations failing(k);
            try {
                restored = Effect.SetChunk(newState);
            } catch (const std::bad_alloc&) {
            } catch (const ENotEnoughMemory&) {
            }
            failed = failing.Failed();
        }
        // Saved after the failing scope has closed, since this save and the checks allocate memory
        // themselves.
        const TBytes now = Effect.GetChunk();
        ASSERT_EQ(now, restored ? after : before) << "failure from allocation " << k;
        // A restore may get over a failed allocation and still succeed. Then the new state is in
        // force and has to be undone before the next round, while a failed restore has left the
        // old one.
        if (restored && failed) {
            ASSERT_TRUE(Effect.SetChunk(before));
        }
    }
}

TEST_F(StateChunk, AStateWhoseSampleFilesDoNotFitIsRefusedAtEveryPoint)
{
    Other.LoadSamples(0, {WriteSample("Named 0.wav", 0.5f), WriteSample("Named 1.wav", 0.125f)});
    Other.LoadSample(7, WriteSample("Named 7.wav", 0.25f));
    // The chunk then carries only the names of its samples, so the restore has to read the files
    // and needs memory for them.
    Options.EmbedSamples = shared::esNever;
    const TBytes named = Other.GetChunk();
    const TStatesByPad after = StatesByPad(Other);
    AddLayer(0, 0.75f);
    const TBytes before = Effect.GetChunk();
    const TStatesByPad old = StatesByPad(Effect);

    for (std::size_t k = 0;; ++k) {
        bool restored = false;
        bool refused = false;
        bool failed = false;
        {
            const test::TFailingAllocations failing(k, true);
            // Only ENotEnoughMemory is caught, so a bare std::bad_alloc that escapes from the
            // restore fails the test.
            try {
                restored = Effect.SetChunk(named);
            } catch (const ENotEnoughMemory&) {
                refused = true;
            }
            failed = failing.Failed();
        }
        // Exactly one of the two must hold. A restore that merely returns false, without saying
        // that memory ran out, fails here.
        ASSERT_NE(restored, refused) << k;
        // Running out of memory must not be reported as a sample file that cannot be read.
        EXPECT_FALSE(Effect.ErrorLoadingSample()) << k;
        if (refused) {
            // Everything is made ready before the first pad changes, so a refusal leaves the old state whole.
            ASSERT_EQ(Effect.GetChunk(), before) << k;
            continue;
        }
        const TStatesByPad now = StatesByPad(Effect);
        ASSERT_EQ(now, after) << k;
        if (!failed)
            break;
        if (now != old) {
            ASSERT_TRUE(Effect.SetChunk(before));
        }
    }
}

TEST_F(StateChunk, ALockedPadOutlastsARestoreAndIsSavedUnlocked)
{
    AddLayer(0);
    Effect.MutablePads()[0].SetIsLocked(true);
    Other.MutablePads()[0].SetRegion({1, 2, 3, 2});

    // The incoming pad 0 is empty, so the layer that remains is there thanks to the lock. The lock
    // does not cover the notes, which are taken from the chunk.
    ASSERT_TRUE(Effect.SetChunk(Other.GetChunk()));
    EXPECT_THAT(LayerLevels(0), SizeIs(1));
    EXPECT_EQ(Effect.Pads()[0].Region(), Other.Pads()[0].Region());
    // The saved key says unlocked although the pad stays locked in this instance. The default of
    // true keeps an absent key from passing.
    EXPECT_FALSE(SavedDocument().BooleanOr("Pad0IsLocked", true));
    EXPECT_TRUE(Effect.Pads()[0].IsLocked());
}

TEST_F(StateChunk, ADamagedOrForeignChunkChangesNothing)
{
    AddLayer(0);
    SharedMidiMap().Bind({0, pnPadPitch, 20});
    const TBytes before = Effect.GetChunk();

    TAutoFile midiMap;
    SharedMidiMap().Save("", midiMap);
    // The first two are well-formed documents that are no state of the instrument, one empty and
    // one with nothing but a MIDI map. The third is no document at all.
    std::vector<TBytes> chunks{ChunkOf({}), ChunkOf(midiMap), TBytes(100, 'x')};
    const TBytes whole = Other.GetChunk();
    // Cuts the chunk after each of the first 64 bytes, then in steps of 199, which keeps the test
    // short. The whole length is never reached, so each piece is truly incomplete.
    for (std::size_t size = 0; size < whole.size(); size += size < 64 ? 1 : 199)
        chunks.emplace_back(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
    // The length of 15, eleven letters and four zero bytes, has to be given, because a string made
    // from the bare literal would stop at the first zero. The cut right behind this match is one
    // that steps of 199 could pass over.
    const std::string emptyValue("Pad0PadName\0\0\0\0", 15);
    const std::size_t afterEmptyValue = platform::AsChars(whole).find(emptyValue) + emptyValue.size();
    chunks.emplace_back(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(afterEmptyValue));

    for (const TBytes& chunk : chunks)
        EXPECT_FALSE(Effect.SetChunk(chunk)) << chunk.size();
    EXPECT_EQ(Effect.GetChunk(), before);
}

TEST_F(StateChunk, KeysAreKnownInAnyLetterCase)
{
    // The prefix is matched against the original spelling, and the name is respelt afterwards. The
    // state is saved at each call, so the kit set further down is included when the second loop
    // runs.
    const auto spelt = [this](std::string_view kept, std::string (*spell)(std::string_view)) {
        const TAutoFile saved = SavedDocument();
        TAutoFile af;
        for (const TAutoFile::TItem& item : saved.ItemList())
            if (item.Name.starts_with(kept))
                af.AddStream(spell(item.Name), platform::AsBytes(item.Data));
        return ChunkOf(af);
    };
    const std::string sample = AddLayer(0);
    for (const auto spell : {platform::LowerCase, platform::UpperCase}) {
        TMasterEffect padsOnly;
        ASSERT_TRUE(padsOnly.SetChunk(spelt("Pad", spell)));
        EXPECT_EQ(padsOnly.Pads()[0].LayerManager().GetSampleClass(0)->Filename(), sample);
    }
    Effect.SetDrumKitInfo({true, Globals.Folder / "Rock.dkt", "Rock"});
    for (const auto spell : {platform::LowerCase, platform::UpperCase}) {
        TMasterEffect kitOnly;
        ASSERT_TRUE(kitOnly.SetChunk(spelt("DrumKitInfo", spell)));
        EXPECT_EQ(kitOnly.DrumKitInfo().KitName, "Rock");
    }
}

TEST_F(StateChunk, BadKeysCostOnlyWhatTheyName)
{
    Options.EmbedSamples = shared::esAlways;
    for (const int pad : {0, 1, 2})
        AddLayer(pad);
    // Pad 0 loses its embedded frames, pad 1 gets a word where its Cut key stands, and pad 2 gets
    // values out of range. The three pads must sound all the same.
    TAutoFile af = Without(SavedDocument(), "Pad0LayersSampleData0SampleData");
    af.AddString("Pad1Cut", "soon");
    // No output count, output pair or link goes up to 64, so these must not reach the pads or the
    // host as they are.
    for (const char* key : {"Pad2CurOutput", "Pad2PadLink", "NumOutputs", "PitchBendLink", "ModWheelLink"})
        af.AddInteger(key, 64);
    af.AddInteger("TriggerRoot2", INT_MIN);

    ASSERT_TRUE(Other.SetChunk(ChunkOf(af)));
    EXPECT_FALSE(Other.ExtraInfo().IsKestuBusy());
    EXPECT_THAT(OtherHost.TakeCalls(), IsEmpty());
    EXPECT_EQ(Other.PitchBendLink(), pb12Tones);
    EXPECT_EQ(Other.ModWheelLink(), mwIgnore);
    for (const int note : {36, 37, 38})
        Other.Trigger(0, note, 127);
    // Pad 0 has lost its embedded frames, and sounds from its file.
    EXPECT_NEAR(Outputs(Other, 2)[0], 3 * 0.5f, Tolerance);
}

TEST_F(StateChunk, AKitIsAStateThatEmptiesTheMidiMapAndKeepsTheNotesItDoesNotName)
{
    // The first prefix takes away TriggerMapFile as well as the keys of the notes.
    TAutoFile af = Without(Without(SavedDocument(), "Trigger"), "MidiMap");
    af.AddInteger("TriggerPad1", 70);
    Other.MutablePads()[0].SetRegion({1, 2, 3, 2});
    SharedMidiMap().Bind({0, pnPadPitch, 20});

    ASSERT_TRUE(Other.SetChunk(ChunkOf(af)));
    EXPECT_THAT(Other.Pads()[0].Region(), FieldsAre(1, 2, 3, 2));
    // A note given without channel, range or root answers on any channel, which is 127, and 70
    // serves as low, high and root at once.
    EXPECT_THAT(Other.Pads()[1].Region(), FieldsAre(127, 70, 70, 70));
    EXPECT_THAT(SharedMidiMap().Items(), IsEmpty());
}

TEST_F(StateChunk, PathsAreRelativeToTheKitWhereverTheFinderLookedLast)
{
    Effect.SetDrumKitInfo({true, Globals.Folder / "Kits/Rock.dkt", "Rock"});
    Effect.LoadSample(0, WriteSample("Kits/Sounds/Kick.wav", 0.25f));
    const std::string ofACell = WriteSample("Cells/Snare.wav", 0.5f);
    Effect.LoadSample(1, ofACell);
    // Moves the finder's base to the folder of the second sample. If the save used that base,
    // Snare.wav would be shortened too, and Kick.wav would lose its place beside the kit.
    Effect.FileFinder().SetBaseFilePath(Globals.Folder / "Cells");

    const TAutoFile af = SavedDocument();
    EXPECT_EQ(af.StringOr("Pad0LayersSampleFile0"), "{DrumKit}Sounds\\Kick.wav");
    EXPECT_EQ(af.StringOr("Pad1LayersSampleFile0"), ofACell);

    ASSERT_TRUE(Other.SetChunk(ChunkOf(af)));
    EXPECT_THAT(LayerLevels(Other.Pads()[0]), ElementsAre(0.25f));
    EXPECT_THAT(LayerLevels(Other.Pads()[1]), ElementsAre(0.5f));
}

TEST_F(StateChunk, MovedSamplesAreFoundBesideTheKitInTheProjectAndInTheUsersFolders)
{
    Effect.SetDrumKitInfo({true, Globals.Folder / "Kits/Rock.dkt", "Rock"});
    std::vector<std::string> files;
    for (const int pad : {0, 1, 2, 3})
        files.push_back(AddLayer(pad));
    const TBytes chunk = Effect.GetChunk();

    shared::GetGlobals().HostProperties.HostProjectPath = Globals.Folder / "Project";
    Options.AddDrumKitDir("Kits", Globals.Folder / "More Kits");
    Options.AddSampleDir("Library", Globals.Folder / "Library");
    // One place for each way of searching, in the order of the pads. Audio and Drums lie below the
    // folders that were set, so looking in those folders alone would not find the files.
    const std::string places[] = {"Kits/Rock Samples/", "Project/Audio/", "More Kits/", "Library/Drums/"};
    for (const int pad : {0, 1, 2, 3}) {
        platform::RemoveFile(files[pad]);
        // The moved copy has another level than the original, so 0.125 proves that the file was
        // found and read at its new place.
        WriteSample(places[pad] + platform::ExtractFileName(files[pad]), 0.125f);
    }

    ASSERT_TRUE(Other.SetChunk(chunk));
    for (const int pad : {0, 1, 2, 3})
        EXPECT_THAT(LayerLevels(Other.Pads()[pad]), ElementsAre(0.125f)) << places[pad];
}

TEST_F(StateChunk, AsksForMissingFilesOnTheInterfaceThreadOnlyAndBearsWhatHappensMeanwhile)
{
    AddLayer(2, 0.25f);
    const std::string lost = AddLayer(2);
    const TBytes chunk = Effect.GetChunk();
    platform::RemoveFile(lost);
    const auto prompt = std::make_shared<test::TIgnoringPrompt>();
    Other.SetMissingFilePrompt(prompt);

    // On another thread the user cannot be asked, so the restore goes on without the file and
    // reports the loss through the error and its name.
    std::thread([&] { EXPECT_TRUE(Other.SetChunk(chunk)); }).join();
    EXPECT_THAT(prompt->Asked, IsEmpty());
    EXPECT_TRUE(Other.TakeErrorLoadingSample());
    EXPECT_EQ(Other.ErrorSampleName(), lost);

    // While the question is open, another thread restores, the pad is emptied and audio is
    // rendered. A lock held over the question that the other restore needs would make the join
    // wait for ever.
    prompt->Meanwhile = [&] {
        std::thread([&] { EXPECT_TRUE(Other.SetChunk(Other.GetChunk())); }).join();
        Other.ResetPad(2);
        Outputs(Other, 2);
        EXPECT_TRUE(Other.ExtraInfo().IsKestuBusy());
    };
    ASSERT_TRUE(Other.SetChunk(chunk));
    // The text ends with pad 2 and layer 1. The missing layer keeps its place as a silent one, and
    // the restore that asked wins over what was done meanwhile.
    EXPECT_THAT(prompt->Asked, ElementsAre(lost + " 2 1"));
    EXPECT_THAT(LayerLevels(Other.Pads()[2]), ElementsAre(0.25f, 0));
    EXPECT_TRUE(Other.Pads()[2].LayerManager().GetLayerData(1)->IsMissing());
    EXPECT_FALSE(Other.ExtraInfo().IsKestuBusy());
}

TEST_F(StateChunk, ASampleFileThatCannotBeReadAnyMoreIsReported)
{
    AddLayer(2, 0.25f);
    const std::string damaged = AddLayer(2);
    const TBytes chunk = Effect.GetChunk();
    platform::SaveTextFile(damaged, "no sound");

    ASSERT_TRUE(Other.SetChunk(chunk));
    // The file exists but holds no sound, so its layer stays in place with level 0 and the good
    // layer beside it is kept.
    EXPECT_THAT(LayerLevels(Other.Pads()[2]), ElementsAre(0.25f, 0));
    EXPECT_TRUE(Other.ErrorLoadingSample());
    EXPECT_EQ(Other.ErrorSampleName(), damaged);
}

TEST_F(StateChunk, ProgressIsToldOnlyToAListenerOfTheSameThread)
{
    std::vector<int> steps;
    TExtraInfo& info = Effect.ExtraInfo();
    // The callback adds to the list without a lock, which is sound only as long as it runs on this
    // thread. Updates made when the effect is not busy are left out.
    info.SetOnUpdateProgress([&] {
        if (info.IsKestuBusy())
            steps.push_back(info.Progress());
    });

    std::thread([&] { Effect.GetChunk(); }).join();
    EXPECT_THAT(steps, IsEmpty());
    Effect.GetChunk();
    // One step for each of the sixteen pads, pad * 100 / 15 rounded down: pad 1 gives 6, pad 2
    // gives 13 and pad 15 gives 100.
    EXPECT_THAT(steps, ElementsAre(0, 6, 13, 20, 26, 33, 40, 46, 53, 60, 66, 73, 80, 86, 93, 100));
    EXPECT_EQ(info.ProgressText(), "Saving pad data");
}

} // namespace
} // namespace kestu::instrument

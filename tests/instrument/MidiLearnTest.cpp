/*
 * Follows controller messages from learning a binding to moving a parameter, and the shared map of
 * bindings to disk and back. Learning stores a pad, a kind and a controller in the map that all
 * instances use; later values of that controller go to the selected pad of the instance that
 * receives them. Messages that find the map or a pad's layers held by someone else are kept
 * without waiting or allocating, and take effect when audio is next processed.
 */
#include "instrument/InstrumentFixture.h"
#include "support/AllocationCounter.h"
#include "support/HeldElsewhere.h"

namespace kestu::instrument {
namespace {

using namespace testing;

class MidiLearn : public test::TInstrumentFixture {
protected:
    // The parameter is named before learning is armed, because the next controller message binds
    // whichever one was set last. The 0 sent here only binds: a pad volume of 1 stays 1.
    void Learn(int pad, TParName kind, int controller)
    {
        Effect.MidiManager().SetLastPar(pad, kind);
        Effect.MidiManager().SetMidiLearnSingle(true);
        Midi(msController, controller, 0);
    }
};

TEST_F(MidiLearn, TheFirstMessageBindsAndTheNextMovesTheSelectedPadOfEveryInstance)
{
    Learn(0, pnPadVolume, 7);
    EXPECT_FALSE(Effect.MidiManager().MidiLearnOn());
    EXPECT_EQ(Effect.Pads()[0].Volume(), 1);

    // The binding was learned on pad 0, yet the value follows the selection to pad 4. Controller
    // values are divided by 128, so 127 gives 0.9921875 and never quite reaches 1.
    Effect.SelectPad(4);
    Midi(msController, 7, 127);
    EXPECT_EQ(Effect.GetKestuPar(4, NoLayer, pnPadVolume), 0.9921875f);
    EXPECT_EQ(Effect.Pads()[0].Volume(), 1);

    // A new instance has pad 0 selected and uses the same map: 32 / 128 = 0.25 on the knob, which
    // is a volume of 0.5.
    TMasterEffect other;
    other.MidiManager().ProcessMidi(7, 32);
    EXPECT_EQ(other.Pads()[0].Volume(), 0.5f);
}

TEST_F(MidiLearn, ValuesAndBindingsThatMeetTheMapHeldElsewhereLandInOrderOnceItIsFree)
{
    Learn(0, pnPadVolume, 7);
    const int pad = Effect.PadSelected();
    const float volume = Effect.GetKestuPar(pad, NoLayer, pnPadVolume);
    Effect.MidiManager().SetLastPar(0, pnPadPitch);
    Effect.MidiManager().SetMidiLearnSingle(true);

    test::THeldElsewhere held([] { return SharedMidiMap().Hold(); });
    // All four messages arrive while the map is held. The first should bind controller 20 to
    // pitch, the next two compete for volume, and the last needs the binding that is itself still
    // waiting.
    const std::size_t allocations = test::AllocationsDuring([&] {
        Midi(msController, 20, 0);
        Midi(msController, 7, 32);
        Midi(msController, 7, 16);
        Midi(msController, 20, 96);
    });
    EXPECT_TRUE(held.LetGo()) << "the audio thread waited for the map";
    EXPECT_EQ(allocations, 0u);
    EXPECT_EQ(Effect.GetKestuPar(pad, NoLayer, pnPadVolume), volume);
    // Learning already counts as finished here, before the binding has reached the map; otherwise
    // a following controller could be learned as well.
    EXPECT_FALSE(Effect.MidiManager().MidiLearnOn());

    // Processing audio applies what waited. Binding before values matters: 96 / 128 = 0.75 becomes
    // 0.75 * 24 - 12 = 6 semitones only if controller 20 is already known.
    Heard();
    EXPECT_EQ(Effect.GetKestuPar(pad, NoLayer, pnPadVolume), 16.0f / 128) << "the latest value";
    EXPECT_EQ(Effect.MidiManager().HasParBeenAutomated(pnPadPitch), 20);
    EXPECT_EQ(Effect.Pads()[pad].Pitch(), 6) << "a value behind the binding that waited";
}

TEST_F(MidiLearn, AValueForLayersThatMeetsTheirSetHeldElsewhereLandsOnceItIsFree)
{
    AddLayer(0);
    Learn(0, pnSampleVolume, 7);
    const float volume = Effect.GetKestuPar(0, 0, pnSampleVolume);

    // The map is free this time, so the binding is found at once and just the write to the layers
    // has to be put off.
    test::THeldElsewhere held([&] { return Effect.Pads()[0].LayerManager().Hold(); });
    EXPECT_EQ(test::AllocationsDuring([&] { Midi(msController, 7, 16); }), 0u);
    EXPECT_TRUE(held.LetGo()) << "the audio thread waited for the layers";
    EXPECT_EQ(Effect.GetKestuPar(0, 0, pnSampleVolume), volume);
    Heard();
    EXPECT_NEAR(Effect.GetKestuPar(0, 0, pnSampleVolume), 16.0f / 128, 1e-6f);
}

TEST_F(MidiLearn, ContinuousLearningAppliesValuesBetweenBindings)
{
    Effect.MidiManager().SetMidiLearnOn(true);
    Effect.MidiManager().SetLastPar(0, pnPadPitch);
    // The first message binds controller 20. The second finds it bound to the same kind and acts
    // as a value, although learning stays on.
    Midi(msController, 20, 0);
    Midi(msController, 20, 96);
    EXPECT_TRUE(Effect.MidiManager().MidiLearnOn());
    EXPECT_EQ(Effect.Pads()[0].Pitch(), 6);
}

TEST_F(MidiLearn, AControllerDrivesOneKindAndAKindHasOneController)
{
    Learn(0, pnPadPitch, 7);
    Learn(0, pnPadBalance, 10);
    // Controller 7 moves to volume, which drops its pitch binding. Learning balance again below
    // replaces controller 10 with 11 and also takes over the new pad.
    Learn(0, pnPadVolume, 7);
    EXPECT_THAT(SharedMidiMap().Items(), ElementsAre(FieldsAre(0, pnPadBalance, 10), FieldsAre(0, pnPadVolume, 7)));

    Learn(3, pnPadBalance, 11);
    Effect.MidiManager().ClearMidiAssignmentFor(pnPadVolume);
    EXPECT_THAT(SharedMidiMap().Items(), ElementsAre(FieldsAre(3, pnPadBalance, 11)));
}

TEST_F(MidiLearn, TheMapOutlivesTheModuleInTheDataFolder)
{
    Learn(2, pnSampleZoom, 74);
    SaveSharedMidiMap();
    shared::TAutoFile file;
    ASSERT_TRUE(file.LoadFromFile(Globals.Folder / "Kestu Data/MidiMap.dat"));
    // Kinds are stored as plain numbers, 33 for pnSampleZoom, so renumbering TParName would change
    // the meaning of maps already saved.
    EXPECT_THAT(file.ItemList(), ElementsAre(FieldsAre("MappedControlCount", "1"), FieldsAre("PadIndex0", "2"),
                                             FieldsAre("ParType0", "33"), FieldsAre("MidiCC0", "74")));

    SharedMidiMap().Clear();
    LoadSharedMidiMap();
    EXPECT_EQ(Effect.MidiManager().HasParBeenAutomated(pnSampleZoom), 74);

    // The map still holds a binding at this point, so the empty result shows that a failed load
    // does not leave the earlier contents standing.
    Globals.Folder.Write("Kestu Data/MidiMap.dat", "damaged");
    LoadSharedMidiMap();
    EXPECT_THAT(SharedMidiMap().Items(), IsEmpty());
}

TEST_F(MidiLearn, ADamagedMapIsKeptWhereverMemoryRunsOutWhileItIsRead)
{
    Learn(2, pnSampleZoom, 74);
    Learn(0, pnPadVolume, 7);
    SaveSharedMidiMap();
    const std::string path = Globals.Folder / "Kestu Data/MidiMap.dat";
    // Cut short in the middle of the last value.
    const std::string damaged = Globals.Folder.Read("Kestu Data/MidiMap.dat").substr(0, 150);
    // Each round lets a later allocation fail, until a load finishes without reaching the failing
    // one. The file is written anew and the set-aside copy removed, so no round can pass on the
    // leavings of the one before.
    for (std::size_t k = 0;; ++k) {
        platform::SaveFile(path, platform::AsBytes(damaged));
        platform::RemoveFile(path + ".damaged");
        bool failed = false;
        {
            // The block ends before the save, which must be free to allocate. Failed() is read
            // inside it, while the counter still exists.
            const test::TFailingAllocations failing(k);
            try {
                LoadSharedMidiMap();
            } catch (const std::bad_alloc&) {
                // As the module's load would fail.
            }
            failed = failing.Failed();
        }
        // Saving is what could overwrite the damaged file. Its bytes must survive either in the
        // copy set aside or, if the load broke off too early for that, in the file itself.
        SaveSharedMidiMap();
        const std::string kept = Globals.Folder.Read(
            platform::FileExists(path + ".damaged") ? "Kestu Data/MidiMap.dat.damaged" : "Kestu Data/MidiMap.dat");
        ASSERT_EQ(kept, damaged) << "memory ran out at allocation " << k;
        if (!failed)
            break;
    }
    EXPECT_THAT(SharedMidiMap().Items(), ElementsAre(FieldsAre(2, pnSampleZoom, 74)));
}

TEST_F(MidiLearn, CountsAndKindsFromADocumentAreCheckedAndNoBindingIsMadeUp)
{
    // A count that tells of more bindings than the document holds, as a damaged one does, makes none up.
    shared::TAutoFile af;
    // Only entry 2 is complete; its absent pad index is read as 0. The others fail on a kind out
    // of range, a kind that is no number, a missing controller, a missing kind, and a controller
    // with a stray character behind its digit.
    af.AddInteger("MappedControlCount", 6);
    af.AddInteger("ParType0", 40);
    af.AddInteger("MidiCC0", 1);
    af.AddString("ParType1", "two");
    af.AddInteger("MidiCC1", 2);
    af.AddInteger("ParType2", pnPadPitch);
    af.AddInteger("MidiCC2", 5);
    af.AddInteger("PadIndex3", 1);
    af.AddInteger("ParType3", pnPadVolume);
    af.AddInteger("MidiCC4", 7);
    af.AddInteger("ParType5", pnPadBalance);
    af.AddString("MidiCC5", "2\x07");
    SharedMidiMap().Load("", af);
    EXPECT_THAT(SharedMidiMap().Items(), ElementsAre(FieldsAre(0, pnPadPitch, 5)));

    af.AddInteger("MappedControlCount", INT_MAX);
    SharedMidiMap().Load("", af);
    EXPECT_THAT(SharedMidiMap().Items(), SizeIs(Le(TKestuMidiMap::MaxBindings)));
}

} // namespace
} // namespace kestu::instrument

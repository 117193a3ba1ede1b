/*
 * Sends notes, releases and mouse clicks through the effect and checks which pads are hit and what
 * remains audible. A note is matched against each pad's region, then choke groups, links, mute and
 * solo decide what sounds, while learning and automatic selection may change the pads on the way.
 * TakeHits empties the record of hits, so each expectation sees only what came after the one
 * before. Heard processes audio and gives the level, so layers of different levels show which pads
 * are sounding.
 */
#include "instrument/InstrumentFixture.h"

namespace kestu::instrument {
namespace {

using namespace testing;
using engine::TDrumPad;
using NoteRouting = test::TInstrumentFixture;
using PadSelection = test::TInstrumentFixture;

TEST_F(NoteRouting, ANotePlaysEveryPadWhoseRegionHoldsItAtItsDistanceFromTheRoot)
{
    // The fields are channel, lowest note, highest note and root. Note 36 on channel 9 lies in 30
    // to 40 and is 36 - 38 = -2 from the root; pad 0 answers too, since its default region takes
    // note 36 on every channel.
    Effect.MutablePads()[1].SetRegion({9, 30, 40, 38});
    Effect.RenamePad(1, "Snare");

    Midi(msNoteOn + 9, 36, 100);
    EXPECT_THAT(TakeHits(), ElementsAre(0, 1));
    EXPECT_EQ(Effect.Pads()[1].PitchOffset(), -2);
    Midi(msNoteOn + 8, 36, 100);
    EXPECT_THAT(TakeHits(), ElementsAre(0));
    // Default regions end at 51 on pad 15, so 52 is the first note above them.
    Midi(msNoteOn, 52, 100);
    EXPECT_THAT(TakeHits(), IsEmpty());

    EXPECT_EQ(Effect.GetKeyName(9, 39), "Snare");
    EXPECT_EQ(Effect.GetKeyName(8, 30), "");
}

TEST_F(NoteRouting, AHitChokesItsGroupBeforeItSoundsEvenWhenItIsMuted)
{
    AddLayer(0, 0.1f);
    AddLayer(1, 0.2f);
    AddLayer(2, 0.4f);
    Effect.MutablePads()[0].SetCutBy(3);
    Effect.MutablePads()[1].SetCutBy(3);
    Effect.MutablePads()[1].SetCut(3);

    // Pad 1 cuts group 3 and is also cut by it. Its first hit silences pad 0, its second silences
    // its own earlier voice, and pad 2 is in no group: 0.2 + 0.4 remain.
    for (const int pad : {0, 2, 1, 1})
        Hit(pad);
    EXPECT_NEAR(Heard(), 0.2f + 0.4f, Tolerance);

    // Both pads now answer note 37. Choking has to finish for the whole note before any of its
    // pads starts, or pad 1 would cut off pad 0 again.
    Effect.MutablePads()[0].SetRegion(Effect.MutablePads()[1].Region());
    Hit(1);
    EXPECT_NEAR(Heard(), 0.1f + 0.2f + 0.4f, Tolerance) << "pads on one note both sound";

    // Neither muted pad starts, but the group is still choked, which leaves pad 2 alone.
    Effect.MutablePads()[0].SetIsMute(true);
    Effect.MutablePads()[1].SetIsMute(true);
    Hit(1);
    EXPECT_NEAR(Heard(), 0.4f, Tolerance);
}

TEST_F(NoteRouting, LinksWorkBothWaysForOneStepAndObeySoloAndMute)
{
    Effect.MutablePads()[0].SetPadLink(1);
    Effect.MutablePads()[1].SetPadLink(2);
    const auto hitsOf = [&](int pad) {
        Hit(pad);
        return TakeHits();
    };
    // Pad 0 reaches pad 1 but not pad 2, which is two links away. Pad 1 reaches pad 2 through its
    // own link and pad 0 through the link pointing at it.
    EXPECT_THAT(hitsOf(0), ElementsAre(0, 1));
    EXPECT_THAT(hitsOf(1), ElementsAre(0, 1, 2));

    Effect.MutablePads()[0].SetIsMute(true);
    // A muted pad does not pass its hit on to the pad it links to.
    EXPECT_THAT(hitsOf(0), IsEmpty());
    EXPECT_THAT(hitsOf(1), ElementsAre(1, 2));

    // Pad 0 is still muted, and solo overrides that. Pad 2 is not soloed, so hitting it starts
    // nothing, not even the soloed pad 1 that links to it.
    Effect.MutablePads()[0].SetIsSolo(true);
    Effect.MutablePads()[1].SetIsSolo(true);
    EXPECT_THAT(hitsOf(1), ElementsAre(0, 1));
    EXPECT_THAT(hitsOf(2), IsEmpty());
}

TEST_F(NoteRouting, AReleaseReachesThePadsThatLinkToItButNotTheOneItLinksTo)
{
    for (int i = 0; i < 3; ++i) {
        // Levels of 0.1, 0.2 and 0.4 make every combination of pads a different sum.
        AddLayer(i, 0.1f * static_cast<float>(1 << i));
        Effect.MutablePads()[i].SetPlayMode(shared::pmNoteOn);
    }
    Effect.MutablePads()[0].SetPadLink(1);
    Effect.MutablePads()[1].SetPadLink(2);

    Hit(1);
    EXPECT_NEAR(Heard(), 0.7f, Tolerance);
    // Note 37 belongs to pad 1. Its release also ends pad 0, which links to it, but pad 2 keeps
    // sounding at 0.4.
    Midi(msNoteOff, 37, 0);
    EXPECT_NEAR(Heard(), 0.4f, Tolerance);
}

TEST_F(NoteRouting, ANoteSelectsItsPadOnlyWhileNothingElseIsGoingOn)
{
    Hit(4);
    EXPECT_EQ(Effect.PadSelected(), 0);

    Options.AutoSelectPad = true;
    Hit(5);
    EXPECT_EQ(Effect.PadSelected(), 5);

    // Nothing sets this back to false, yet Hit(8) selects its pad below: the request to ignore has
    // ended by then, and a playing host is what holds back Hit(7).
    Effect.SetIgnoreAutoSelect(true);
    Hit(6);
    Effect.SetIsGuiVisible(false);
    Effect.SetPlayState(psHostPlaying);
    Hit(7);
    EXPECT_EQ(Effect.PadSelected(), 5);

    Effect.SetPlayState(psHostStopped);
    Hit(8);
    EXPECT_EQ(Effect.PadSelected(), 8);
}

TEST_F(NoteRouting, LearningOneNoteEndsByItself)
{
    Effect.SetTriggerMapFileName("Mine.ini");
    Effect.SelectPad(3);
    Effect.LearnTriggerNote();
    EXPECT_EQ(Effect.PadDisplayMode(), pdNote);

    // While learning, the note goes to the selected pad alone, although pad 0 holds 36 as well.
    // The channel it came on is not kept: the region takes 127, which matches any. Changing a
    // region also clears the trigger map's name, as the pads no longer agree with that file.
    Midi(msNoteOn + 2, 36, 100);
    EXPECT_THAT(TakeHits(), ElementsAre(3));
    EXPECT_THAT(Effect.Pads()[3].Region(), FieldsAre(127, 36, 36, 36));
    EXPECT_EQ(Effect.TriggerMapFileName(), "");
    EXPECT_EQ(Effect.PadDisplayMode(), pdName);

    Hit(0);
    EXPECT_THAT(TakeHits(), ElementsAre(0, 3));
}

TEST_F(NoteRouting, LearningAllNotesLastsUntilItIsLeft)
{
    Effect.LearnAllTriggerNotes();
    for (const int pad : {0, 1}) {
        Effect.SelectPad(pad);
        Midi(msNoteOn, 60 + pad, 100);
        EXPECT_EQ(Effect.Pads()[pad].Region().RootNote, 60 + pad);
    }
    EXPECT_TRUE(Effect.IsTriggerLearnActive());
    Effect.ExitTriggerLearnMode();
    EXPECT_FALSE(Effect.IsTriggerLearnActive());

    // The editor leaves the mode whenever it closes.
    Effect.SetPadDisplayMode(pdNote);
    // Learning is already off, so leaving it again must not touch a display mode chosen in the
    // meantime.
    Effect.ExitTriggerLearnMode();
    EXPECT_EQ(Effect.PadDisplayMode(), pdNote);
}

TEST_F(NoteRouting, ClicksGoToTheHostOnceAndOnlyWhenTheOptionAsks)
{
    const auto sentAfterAClick = [&] {
        // A strength of 0.5 becomes velocity 63, since 127 * 0.5 is cut to a whole number. The
        // second release has no open click to end and must send nothing.
        Effect.DrumPad_MouseDown(2, 0.5f);
        Effect.DrumPad_MouseUp();
        Effect.DrumPad_MouseUp();
        TAbVstMidiData events;
        Effect.TakeRealTimeMidiOutput(events);
        std::vector<int> bytes;
        // The last byte of the event's data is not part of the three-byte note message and is left
        // out.
        for (const platform::VstMidiEvent& event : events.Events())
            bytes.insert(bytes.end(), event.MidiData.begin(), event.MidiData.end() - 1);
        return bytes;
    };
    Options.SendMidiFromMouseInput = true;
    EXPECT_THAT(sentAfterAClick(), ElementsAre(0x90, 38, 63, 0x80, 38, 0));
    Options.SendMidiFromMouseInput = false;
    EXPECT_THAT(sentAfterAClick(), IsEmpty());

    Options.SendMidiFromMouseInput = true;
    Effect.MutablePads()[2].SetRegion({shared::AnyChannel, -1, -1, -1});
    EXPECT_THAT(sentAfterAClick(), IsEmpty()) << "a pad without a note";
}

TEST_F(PadSelection, AClickInsideAMultiSelectionKeepsIt)
{
    Effect.TogglePadMultiSelect(4);
    Effect.TogglePadMultiSelect(5);
    // Pad 4 is already in the selection, so it becomes the current pad without dropping the
    // others. Pad 9 below lies outside and replaces them all.
    Effect.SelectPad(4);
    EXPECT_THAT(PadsWith(&TDrumPad::IsMultiSelected), ElementsAre(0, 4, 5));
    Effect.ResetPadSelections();
    EXPECT_THAT(PadsWith(&TDrumPad::IsMultiSelected), ElementsAre(4));
    Effect.SelectPad(9);
    EXPECT_THAT(PadsWith(&TDrumPad::IsMultiSelected), ElementsAre(9));
}

TEST_F(PadSelection, ASecondClickAlwaysPlaysThePadAndAFirstOneByTheOption)
{
    Effect.MutablePads()[1].SetIsMute(true);
    Effect.MutablePads()[1].SetPadLink(7);
    Options.OneClickTriggersPad = false;
    Effect.SelectPad(1, false, 1);
    EXPECT_THAT(TakeHits(), IsEmpty());
    // The pad is selected by now, so this click plays it even though it is muted, and its linked
    // pad 7 with it.
    Effect.SelectPad(1, false, 1);
    EXPECT_THAT(TakeHits(), ElementsAre(1, 7));

    Options.OneClickTriggersPad = true;
    Effect.SelectPad(2, false, 1);
    // Passing true as the second argument selects the pad without playing it, even with the option
    // on.
    Effect.SelectPad(3, true, 1);
    EXPECT_THAT(TakeHits(), ElementsAre(2));
}

TEST_F(PadSelection, TheMuteButtonActsOnTheSelectionAndThroughSoloWhileThereIsOne)
{
    AddLayer(0);
    Effect.TogglePadMultiSelect(1);
    Hit(0);
    // Pad 1 is in the selection with pad 0, so both are muted, and the voice already started on
    // pad 0 is silenced.
    Effect.MutePad(0);
    EXPECT_THAT(PadsWith(&TDrumPad::IsMute), ElementsAre(0, 1));
    EXPECT_EQ(Heard(), 0);
    Effect.MutePad(1);
    EXPECT_THAT(PadsWith(&TDrumPad::IsMute), IsEmpty());

    Effect.SelectPad(5);
    Effect.SoloPad(5);
    // Pad 0's own mute is off; it shows as muted because another pad is soloed. While that lasts,
    // its mute button switches its solo instead of its mute.
    EXPECT_TRUE(Effect.ShowMute(0));
    Effect.SelectPad(0);
    Effect.MutePad(0);
    EXPECT_THAT(PadsWith(&TDrumPad::IsSolo), ElementsAre(0, 5));

    Hit(0);
    Effect.MutePad(0);
    EXPECT_THAT(PadsWith(&TDrumPad::IsSolo), ElementsAre(5));
    EXPECT_THAT(PadsWith(&TDrumPad::IsMute), IsEmpty());
    EXPECT_EQ(Heard(), 0);
}

} // namespace
} // namespace kestu::instrument

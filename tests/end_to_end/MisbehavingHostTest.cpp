/*
 * Drives the module the way a careless host would: with no set-up, absurd rates and sizes, null
 * pointers, unknown requests, and calls or exceptions from inside its own callback. Tests that
 * need an untouched effect get it from BareEffect and talk to it through Ask; the others use a
 * TInstance, whose OnCall hook lets the test act in the middle of a dispatcher call. Where sound
 * matters, a steady or ramp pad shows by its level or speed that the module still plays properly
 * afterwards.
 */
#include "ModuleTest.h"

#include <future>
#include <limits>

namespace kestu::test {
namespace {

using namespace platform;
using testing::Each;
using testing::HasSubstr;
using MisbehavingHost = TModuleTest;

/// A host that runs `action` whenever MIDI thru hands its events back, which is inside a dispatcher call.
THostProfile HostThatOnThru(const std::function<void()>& action)
{
    // The action is captured by copy, as the profile outlives this call and the argument may be a
    // temporary.
    return {.OnCall = [action](const THostCall& call) {
        if (call.Request == THostRequest::ProcessEvents)
            action();
        return std::nullopt;
    }};
}

/// An effect as the entry gives it: not opened, not resumed, told nothing, by a host that only knows its version.
AEffect* BareEffect(const host::TModule& module, TAudioMaster host = nullptr)
{
    // The lambda captures nothing, so it converts to the plain function pointer that the entry
    // takes. It must give a version, since the entry returns no effect to a host that answers 0.
    const TAudioMaster taciturn = [](AEffect*, std::int32_t opcode, auto...) -> std::intptr_t {
        return opcode == static_cast<std::int32_t>(THostRequest::GetVstVersion) ? 2400 : 0;
    };
    return module.FindEntry("VSTPluginMain")(host ? host : taciturn);
}

std::intptr_t Ask(AEffect* effect, TEffectRequest request, std::intptr_t value = 0, void* ptr = nullptr)
{
    // Goes through the effect's own function pointer, with index and float argument fixed at 0.
    return effect->Dispatcher(effect, static_cast<std::int32_t>(request), 0, value, ptr, 0);
}

TEST_F(MisbehavingHost, MayProcessWithoutRateBlockSizeOrResume)
{
    SetRampPad(0);
    AEffect* effect = BareEffect(Installed.Module());
    TBytes chunk = State.Bytes();
    Ask(effect, TEffectRequest::SetChunk, std::ssize(chunk), chunk.data());

    VstMidiEvent note{.MidiData = {0x90, 36, 127}};
    // Holds the bytes of a note but is marked as system exclusive. If it were played as a note,
    // two ramps would add up and SpeedOf would give 2 instead of 1. The list below also begins
    // with a null event, which must be skipped.
    VstMidiEvent sysEx{.Type = VstSysExEventType, .MidiData = {0x90, 36, 127}};
    TVstEventList<3> events{{.Count = 3}, {nullptr, &sysEx, &note}};
    Ask(effect, TEffectRequest::ProcessEvents, 0, &events.Head);
    TChannels sound(2, std::vector<float>(9000));
    float* outputs[] = {sound[0].data(), sound[1].data()};
    effect->ProcessReplacing(effect, nullptr, outputs, 9000);
    EXPECT_THAT(SpeedOf(sound), Near(1));
    // BareEffect hands out a raw pointer, so the test has to close the effect itself.
    EXPECT_EQ(Ask(effect, TEffectRequest::Close), 1);
}

TEST_F(MisbehavingHost, MayAnnounceNonsenseAndSendLongerBlocks)
{
    SetRampPad(0);
    const auto instance = Open({.SampleRate = 0, .BlockSize = 0});
    // Each bad rate meets each block size, and the ramp must still run at speed 1. A rate that got
    // into the calculation would change the pitch.
    for (const float rate : {0.0f, -48000.0f, std::nanf(""), std::numeric_limits<float>::infinity()}) {
        for (const int blockSize : {0, -1, 16, std::numeric_limits<int>::max()}) {
            instance->Dispatch(TEffectRequest::SetSampleRate, 0, 0, nullptr, rate);
            instance->Dispatch(TEffectRequest::SetBlockSize, 0, blockSize);
            EXPECT_THAT(SpeedOf(Play(*instance, {NoteOn(0, 36)}, 5000)), Near(1)) << rate << " Hz, " << blockSize;
        }
    }
}

TEST_F(MisbehavingHost, MaySendEmptyBlocksAndLeaveOutChannels)
{
    SetSteadyPad(0, 0.1f);
    const auto instance = Open();
    for (const int frames : {0, -5}) {
        // Neither a length of 0 nor a negative one may start the note, now or in the next real
        // block.
        instance->ProcessBlock(frames, std::array{NoteOn(0, 36)});
        EXPECT_THAT(instance->Render(8)[0], Each(0.0f)) << "the events of an empty block are dropped";
    }

    AEffect* effect = &instance->Effect();
    instance->ProcessBlock(1, std::array{NoteOn(0, 36)});
    // No output array at all: the note started one frame earlier must survive this call.
    effect->ProcessReplacing(effect, nullptr, nullptr, 64);
    std::array<float, 64> right{};
    float* outputs[] = {nullptr, right.data()};
    VstMidiEvent note{.DeltaFrames = 32, .MidiData = {0x90, 36, 127}};
    TVstEventList<1> events{{.Count = 1}, {&note}};
    Ask(effect, TEffectRequest::ProcessEvents, 0, &events.Head);
    // The left channel is null and the right one is written. It begins at 0.1 from the first note
    // and ends at 0.2, as the second joins at frame 32.
    effect->ProcessReplacing(effect, nullptr, outputs, 64);
    EXPECT_THAT(right.front(), Near(0.1f));
    EXPECT_THAT(right.back(), Near(0.2f));
}

TEST_F(MisbehavingHost, MayPassNullPointersAndAnyIndex)
{
    SetSteadyPad(0, 0.1f);
    const auto instance = Open();
    const TBytes before = instance->GetChunk();
    AEffect* effect = &instance->Effect();
    // 226 is the first index past the parameters, and the extremes would overflow careless
    // arithmetic on an index.
    for (const int index : {-1, 226, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
        // The range covers known and unknown requests alike. Close is left out because the effect
        // is still needed afterwards.
        for (int opcode = -1; opcode < 100; ++opcode)
            if (opcode != static_cast<int>(TEffectRequest::Close))
                effect->Dispatcher(effect, opcode, index, index, nullptr, 0);
        instance->SetParameter(index, 1);
        EXPECT_EQ(instance->GetParameter(index), 0);
    }
    EXPECT_EQ(effect->Dispatcher(nullptr, 0, 0, 0, nullptr, 0), 0);
    EXPECT_EQ(effect->GetParameter(nullptr, 4), 0);
    effect->SetParameter(nullptr, 4, 0);
    effect->ProcessReplacing(nullptr, nullptr, nullptr, 1);

    // None of these calls may have altered the state, stopped the pad from playing or caused an
    // error report.
    EXPECT_TRUE(instance->GetChunk() == before);
    EXPECT_THAT(LevelAfter(*instance, {NoteOn(0, 36)}), Near(0.1f));
    EXPECT_FALSE(FileExists(Installed.Folder / "Kestu Bug Report.txt"));
}

TEST_F(MisbehavingHost, MayCloseTheInstanceFromInsideItsOwnCallback)
{
    // Static, because the callback has to be a plain function pointer and so cannot capture a
    // local.
    static bool closed;
    // Reset by hand, since a static keeps its value when the test is repeated in the same process.
    closed = false;
    AEffect* effect =
        BareEffect(Installed.Module(), [](AEffect* caller, std::int32_t opcode, auto...) -> std::intptr_t {
            // The flag is set once Close has returned, so requests made during the closing are
            // allowed and later ones fail.
            EXPECT_FALSE(closed) << "request " << opcode << " after the close";
            if (opcode == static_cast<std::int32_t>(THostRequest::WantEvents))
                closed = Ask(caller, TEffectRequest::Close) == 1;
            return opcode == static_cast<std::int32_t>(THostRequest::GetVstVersion) ? 2400 : 0;
        });
    // The effect is gone when this call returns, so nothing may touch it from here on.
    Ask(effect, TEffectRequest::SwitchOn, 1);
    EXPECT_TRUE(closed);
}

TEST_F(MisbehavingHost, AnExceptionIsReportedAndNeverReachesTheHost)
{
    // There each program unwinds only its own frames, so the host's exception cannot be sent into the module.
    if (SystemName == "Windows" && sizeof(void*) == 4)
        GTEST_SKIP() << "an exception cannot pass between 32-bit Windows programs built with this compiler";
    Installed.Folder.MakeFolder("Kestu Data/Debug Data");
    // With the hook throwing, the exception starts in host code and passes through the module's
    // frames during ProcessEvents. The module must stop it, answer 0 and write the report.
    TInstance instance(Installed.Module(), HostThatOnThru([] { throw std::runtime_error("Out of luck"); }));
    VstEvents none;
    EXPECT_EQ(instance.Dispatch(TEffectRequest::ProcessEvents, 0, 0, &none), 0);

    const std::string report = Installed.Folder.Read("Kestu Data/Debug Data/Kestu Bug Report.txt");
    for (const char* line :
         {"Exception: Out of luck\r\n", "\r\nBuild Details\r\nApplication Name: Kestu\r\nModule: Kestu.",
          "\r\nModule File Version: 1.", "\r\nHost: end_to_end_tests", "\r\nCPU: x86"})
        EXPECT_THAT(report, HasSubstr(line));
    // The instance goes on answering after the exception.
    EXPECT_EQ(instance.Text(TEffectRequest::GetProductString), "Kestu");
}

TEST_F(MisbehavingHost, ClosingWaitsForAnotherInstancesRequestButEditorsAndAudioDoNot)
{
    // These three are declared before the instance whose callback refers to them, so they outlive
    // it.
    auto other = std::make_unique<TInstance>(Installed.Module());
    std::future<void> closing;
    bool armed = false;
    // Resuming asks the host for events, inside the dispatcher call.
    TInstance instance(Installed.Module(), {.OnCall = [&](const THostCall& call) -> std::optional<std::intptr_t> {
                           // The exchange makes the body run once, and requests made before the
                           // test arms it pass through.
                           if (call.Request != THostRequest::WantEvents || !std::exchange(armed, false))
                               return std::nullopt;
                           // This thread is still inside the module's dispatcher. If any of the
                           // three calls waited for that to finish, get() would never return.
                           std::async(std::launch::async, [&] {
                               other->Dispatch(TEffectRequest::EditorIdle);
                               other->SetParameter(4, 0);
                               other->ProcessBlock(16, std::array{NoteOn(0, 36)});
                           }).get();
                           // The future is kept outside the callback, because one from std::async
                           // waits in its destructor. A local one would block here on a close that
                           // cannot finish until this callback returns.
                           closing = std::async(std::launch::async, [&] { other.reset(); });
                           EXPECT_EQ(closing.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
                           return std::nullopt;
                       }});
    instance.Suspend();
    armed = true;
    instance.Resume();
    // An invalid future would mean that the callback never reached the close, and get() on it
    // would be undefined.
    ASSERT_TRUE(closing.valid());
    closing.get();
}

} // namespace
} // namespace kestu::test

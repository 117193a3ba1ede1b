/*
 * Checks what the module tells a host about itself: the fields of its effect, its names, its
 * outputs and its parameter texts. Most tests open an instance on the fixture's installed module
 * and send it dispatcher requests. The test of names and outputs installs a module of its own for
 * each case, because the file name is part of the input. The last test calls the exported entries
 * directly and expects them to give no effect.
 */
#include "ModuleTest.h"
#include "platform/vst/VstText.h"

namespace kestu::test {
namespace {

using namespace platform;
using Identity = TModuleTest;

TEST_F(Identity, AnnouncesAnInstrumentWithChunksAndOneProgram)
{
    TInstance instance(Installed.Module());
    const AEffect& effect = instance.Effect();
    EXPECT_EQ(effect.Magic, 0x56737450);
    // The editor flag is masked out, so the test holds with and without an editor, while the
    // remaining flags must match exactly.
    EXPECT_EQ(effect.Flags & ~efHasEditor, 0x130);
    EXPECT_EQ(std::tuple(effect.NumPrograms, effect.NumParams, effect.NumInputs, effect.Version),
              std::tuple(1, 226, 2, 1));
    EXPECT_EQ(instance.Dispatch(TEffectRequest::GetVstVersion), 2400);
    EXPECT_EQ(instance.Dispatch(TEffectRequest::GetPlugCategory), 0);
    EXPECT_EQ(instance.Text(TEffectRequest::GetVendorString), "Ostrelwick");
    EXPECT_EQ(instance.Text(TEffectRequest::GetProgramName), "Default");
    EXPECT_EQ(instance.Text(TEffectRequest::GetProgramNameIndexed), "Default");

    // The text is taken by value because the request wants a writable pointer, which a string
    // literal cannot give.
    const auto canDo = [&](std::string text) { return instance.Dispatch(TEffectRequest::CanDo, 0, 0, text.data()); };
    for (const char* ability :
         {"receiveVstEvents", "receiveVstMidiEvent", "sendVstEvents", "sendVstMidiEvent", "receiveVstTimeInfo"})
        EXPECT_EQ(canDo(ability), 1) << ability;
    EXPECT_EQ(canDo("offline"), -1);
}

TEST_F(Identity, FileNameAndHostDecideTheOutputsAndTheName)
{
    // The number in the file name need not be one the module offers: "20out" gives 32 outputs and
    // the name "Kestu 16 Out". The last two rows show the host's part: from version 8199 to 8200
    // the outputs go from 2 to 32, while the ID and name stay.
    const struct {
        const char* FileName;
        const char* Host;
        int HostVersion;
        int Outputs;
        int UniqueID;
        const char* Product;
    } cases[] = {
        {"Kestu", "Any", 1, 2, 0x77373136, "Kestu"},
        {"Kestu 4 Out", "Any", 1, 8, 0x716D3034, "Kestu 4 Out"},
        {"Kestu 20out", "Any", 1, 32, 0x716D3136, "Kestu 16 Out"},
        {"Kestu", "Cubase VST", 8199, 2, 0x77373136, "Kestu"},
        {"Kestu", "Cubase VST", 8200, 32, 0x77373136, "Kestu"},
    };
    for (const auto& expected : cases) {
        SCOPED_TRACE(std::string(expected.FileName) + " in " + expected.Host);
        TInstalledModule copy(expected.FileName);
        TInstance instance(copy.Module(), {.Product = expected.Host, .Version = expected.HostVersion});
        EXPECT_EQ(instance.Effect().NumOutputs, expected.Outputs);
        EXPECT_EQ(instance.Effect().UniqueID, expected.UniqueID);
        EXPECT_EQ(instance.Text(TEffectRequest::GetProductString), expected.Product);
        EXPECT_EQ(instance.Text(TEffectRequest::GetEffectName), expected.Product);
    }
}

TEST_F(Identity, NamesItsPinsAndKeys)
{
    // Pads 2 and 3 answer notes 38 and 39. The name of 100 characters is expected back cut to 63.
    State.Set(2, "PadName", "Snare").Set(3, "PadName", std::string(100, 'x'));
    const auto instance = Open();

    VstPinProperties pin;
    // Pins are labelled by stereo pair, counted from 1: output 5 is in pair 5 / 2 = 2 and reads
    // "Kestu 3", output 31 is in pair 15 and reads "Kestu 16".
    EXPECT_EQ(instance->Dispatch(TEffectRequest::GetOutputProperties, 5, 0, &pin), 1);
    EXPECT_STREQ(pin.Label.data(), "Kestu 3");
    EXPECT_EQ(pin.Flags, 3);
    instance->Dispatch(TEffectRequest::GetOutputProperties, 31, 0, &pin);
    EXPECT_STREQ(pin.Label.data(), "Kestu 16");
    // The short label keeps seven characters, so the last digit of "Kestu 16" is lost.
    EXPECT_STREQ(pin.ShortLabel.data(), "Kestu 1");

    for (const auto& [note, name] : {std::pair<int, std::string>{38, "Snare"}, {39, std::string(63, 'x')}, {99, ""}}) {
        // The name starts as "?" so that note 99, which has no pad name, passes only if the module
        // really empties the field.
        MidiKeyName key{.KeyNumber = note, .KeyName = {'?'}};
        EXPECT_EQ(instance->Dispatch(TEffectRequest::GetMidiKeyName, 9, 0, &key), 1);
        EXPECT_EQ(ReadVstText(key.KeyName), name);
    }
}

TEST_F(Identity, ParameterTextsAreWholeAndStayInsideTheHostsBuffers)
{
    TInstance instance(Installed.Module());
    instance.SetParameter(ParameterIndex(0, ppBalance), 0.0f);
    EXPECT_EQ(instance.Text(TEffectRequest::GetParameterName, 221), "16 Humanise Velocity");
    EXPECT_EQ(instance.Text(TEffectRequest::GetParameterDisplay, ParameterIndex(0, ppBalance)), "-100");

    const auto bytesWritten = [&](TEffectRequest request, int index) {
        std::string buffer(64, '#');
        instance.Dispatch(request, index, 0, buffer.data());
        // An untouched buffer gives npos, and npos + 1 wraps round to 0. Otherwise the result
        // counts the terminating zero too, and the 64 bytes leave room to notice a text that is
        // too long.
        return buffer.find_last_not_of('#') + 1;
    };
    for (int index = 0; index < 226; ++index) {
        // "16 Humanise Velocity" has 20 characters and so takes exactly 21 bytes with its
        // terminator.
        EXPECT_LE(bytesWritten(TEffectRequest::GetParameterName, index), 21u);
        EXPECT_LE(bytesWritten(TEffectRequest::GetParameterLabel, index), 8u);
        EXPECT_LE(bytesWritten(TEffectRequest::GetParameterDisplay, index), 8u);
    }
    // Valid indices end at 225. For 226 and -1 the buffer must stay untouched, without even a
    // terminator.
    EXPECT_EQ(bytesWritten(TEffectRequest::GetParameterName, 226), 0u);
    EXPECT_EQ(bytesWritten(TEffectRequest::GetParameterDisplay, -1), 0u);
}

TEST_F(Identity, BothEntriesRefuseAHostWithoutAVersion)
{
    for (const char* name : {"VSTPluginMain", "main"}) {
        const host::TModule::TEntry entry = Installed.Module().FindEntry(name);
        ASSERT_NE(entry, nullptr) << name;
        // This host answers 0 to everything, including the question for its version.
        EXPECT_EQ(entry([](auto...) { return std::intptr_t{0}; }), nullptr);
        EXPECT_EQ(entry(nullptr), nullptr);
    }
}

} // namespace
} // namespace kestu::test

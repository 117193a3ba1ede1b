#include "../../ModuleTest.h"
#include "../../linux/Command.h"

namespace kestu::test {
namespace {

using testing::HasSubstr;

/// Puts the module on a MIDI track, turns the first pad's pitch up, and reads it from the reopened session.
constexpr std::string_view ArdourScript = R"lua(
AudioEngine:set_backend("None (Dummy)", "", "")
local function edit()
    local session = create_session(arg[1], "Song", 48000)
    local kestu = ARDOUR.LuaAPI.new_plugin_info("Kestu", ARDOUR.PluginType.LXVST)
    local tracks = session:new_midi_track(
        ARDOUR.ChanCount(ARDOUR.DataType("midi"), 1), ARDOUR.ChanCount(ARDOUR.DataType("audio"), 2), true, kestu,
        nil, nil, 1, "Drums", ARDOUR.PresentationInfo.max_order, ARDOUR.TrackMode.Normal, true)
    local instrument = tracks:front():nth_plugin(0)
    assert(ARDOUR.LuaAPI.set_processor_param(instrument, 3, 0.75))
    session:save_state("", false, false, false, false, false)
end
local function reopen()
    local instrument = load_session(arg[1], "Song"):route_by_name("Drums"):nth_plugin(0)
    print("reopened", instrument:name(), (ARDOUR.LuaAPI.get_processor_param(instrument, 3)))
end
for _, step in ipairs({edit, reopen}) do
    step()
    collectgarbage()
    close_session()
end
)lua";

class OtherHosts : public TModuleTest {
protected:
    std::string ScanWithArdour()
    {
        // Ardour trusts its cache only when that is newer than the module.
        return OutputOf(Installed.Folder, "touch -d yesterday Kestu.so && export LD_LIBRARY_PATH=/usr/lib/ardour7 && "
                                          "/usr/lib/ardour7/ardour-vst-scanner -f -v \"$PWD/Kestu.so\"");
    }
};

TEST_F(OtherHosts, ArdourListsAnInstrument)
{
    const std::string listing = ScanWithArdour();
    for (const char* fact : {R"(id="2000105782" name="Kestu" creator="Ostrelwick")", R"(is_instrument="1")",
                             R"(n_inputs="2" n_outputs="2" n_midi_inputs="1" n_midi_outputs="1")"})
        EXPECT_THAT(listing, HasSubstr(fact));
}

TEST_F(OtherHosts, QtractorListsAnInstrument)
{
    // Name, audio in and out, MIDI in and out, parameters.
    const std::string listing =
        OutputOf(Installed.Folder, "echo \"VST2:$PWD/Kestu.so\" | /usr/lib/*/qtractor/qtractor_plugin_scan");
    EXPECT_THAT(listing, HasSubstr("|Kestu|2:2|1:1|226:0|"));
    EXPECT_THAT(listing, HasSubstr("|0x77373136"));
}

TEST_F(OtherHosts, ArdourKeepsAChangedParameterInItsSession)
{
    ScanWithArdour();
    Installed.Folder.Write("config/ardour7/config", R"(<Ardour><Config><Option name="plugin-path-lxvst" value=")" +
                                                        Installed.Folder.Path() + R"("/></Config></Ardour>)");
    Installed.Folder.Write("Session.lua", ArdourScript);
    EXPECT_THAT(OutputOf(Installed.Folder, "ardour7-lua Session.lua \"$PWD/Song\""), HasSubstr("reopened Kestu 0.75"));

    // The value must come from the module's own state, and not only from Ardour's copy of the control.
    OutputOf(Installed.Folder, "tr -d '\\n' <Song/Song.ardour | "
                               "sed 's|.*<chunk[^>]*>||; s|</chunk>.*||' | base64 -d >Chunk");
    EXPECT_EQ(TState(platform::AsBytes(Installed.Folder.Read("Chunk"))).FloatOr("Pad0Pitch", 0), 6);
}

} // namespace
} // namespace kestu::test

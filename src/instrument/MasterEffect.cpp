/*
 * Builds and tears down an instrument instance, resets its pads, and keeps the settings and flags
 * that the editor polls. Pad content is never reset in place here: a scratch pad is made and
 * filled first, then exchanged with the live one through a swap request, so slow or failing work
 * leaves the playing pad alone. The order is always prepare, swap, keep the replaced layers for
 * fading voices, and only then let the scratch pad go. A list shared by the instances tells the
 * last one to delete the temporary files.
 */
#include "instrument/MasterEffect.h"

#include "instrument/ThreadBoundPrompt.h"
#include "platform/system/Numbers.h"
#include "platform/system/Text.h"
#include "shared/FileUtils.h"
#include "shared/KestuGlobals.h"
#include "shared/TemporaryFiles.h"

#include <utility>

namespace kestu::instrument {

using engine::TDrumPad;

namespace {

using TInstanceList = std::vector<const TMasterEffect*>;
shared::TGuarded<TInstanceList> LiveInstances;

/// Pads can be neither copied nor moved, so each is made in its place.
template <std::size_t... Index>
std::array<TDrumPad, sizeof...(Index)> MakePads(float sampleRate, std::index_sequence<Index...>)
{
    // Index serves only to repeat the expression once per pad. Each result is a prvalue, so it is
    // constructed directly in its array element.
    return {(static_cast<void>(Index), TDrumPad(sampleRate))...};
}

// Counts code points, not bytes: "Café" takes 5 bytes but passes a limit of 4 whole. Text that
// fits is returned with its own bytes, not encoded again.
std::string FirstCharacters(std::string_view text, std::size_t count)
{
    const std::u32string characters = platform::DecodeUtf8(text);
    return characters.size() <= count ? std::string(text) : platform::EncodeUtf8(characters.substr(0, count));
}

} // namespace

// Controller values arrive through the lambda as ntAudioThread, so they only try the layer locks,
// and the manager gets false when one was taken.
TMasterEffect::TMasterEffect(const TPlugCreateInfo& createInfo)
    : fPads(MakePads(createInfo.SampleRate, std::make_index_sequence<shared::PadCount>())),
      fPreviewPad(createInfo.SampleRate), fSampleRate(createInfo.SampleRate),
      fMidiManager([this](TParName par, float value) { return SetKestuParAuto(par, value, ntAudioThread); }),
      fBrowserIsVisible(shared::GetGlobals().Options.BrowserDefaultsOpen)
{
    fAudioPreviewPlayer.SetSampleRate(platform::Round(createInfo.SampleRate));
    for (TDrumPad& pad : fPads) {
        pad.SetMaxOutputs(MaxOutputCount);
        pad.SetFileFinder(&fFileFinder);
    }
    fPreviewPad.SetFileFinder(&fFileFinder);
    ResetParameters();
    // Registered last: if anything above throws, the destructor does not run, and a pointer
    // already in the list would stay there dangling.
    LiveInstances.Update([this](TInstanceList& instances) { instances.push_back(this); });
}

TMasterEffect::~TMasterEffect()
{
    // Removal and the test for emptiness share one update, so when two instances close at once,
    // just one of them finds the list empty.
    const bool wasTheLast = LiveInstances.Update([this](TInstanceList& instances) {
        std::erase(instances, this);
        return instances.empty();
    });
    if (!wasTheLast)
        return;
    // A destructor is noexcept by default, so an exception that got out of it would end the host's
    // process.
    try {
        shared::DeleteTemporaryFiles();
    } catch (const std::exception&) {
        // They stay listed for the next time.
    }
}

void TMasterEffect::SetMissingFilePrompt(std::shared_ptr<shared::IMissingFilePrompt> prompt)
{
    const auto report = [this](const std::string& fileName) { ReportSampleError(fileName); };
    fFileFinder.SetPrompt(std::make_shared<TThreadBoundPrompt>(std::move(prompt), report));
}

void TMasterEffect::ResetParameters()
{
    ResetPads(false);
}

void TMasterEffect::ResetUnlockedPads()
{
    ResetPads(true);
}

void TMasterEffect::ResetPads(bool keepLocked)
{
    // New pads swapped in, so that the old ones fade out rather than stop dead.
    TReadyPads empty;
    // An entry left null keeps its pad. When locked pads are reset too, they lose their content,
    // but their scratch pads carry the lock over.
    for (std::size_t i = 0; i < empty.size(); ++i)
        if (!keepLocked || !fPads[i].IsLocked())
            empty[i] = NewScratchPad(fPads[i]);
    // From here on `empty` holds the old content, which is freed on this thread when the function
    // returns.
    SwapInPads(empty);
    FinishReset();
}

void TMasterEffect::FinishReset()
{
    fDrumKitInfo.Update([](TDrumKitInfo& info) {
        info.Loaded = false;
        info.KitName = "(no kit)";
    });
    LoadDefaultNoteMap();
    SelectPad(0);
    fOrphanedSamplesExist = HasOrphanedSamples();
}

void TMasterEffect::SetDrumKitInfo(TDrumKitInfo info)
{
    fDrumKitInfo = LimitedDrumKitInfo(std::move(info));
}

TDrumKitInfo TMasterEffect::LimitedDrumKitInfo(TDrumKitInfo info)
{
    constexpr std::size_t MaxLength = 255;
    info.Filename = FirstCharacters(info.Filename, MaxLength);
    info.KitName = FirstCharacters(info.KitName, MaxLength);
    return info;
}

float TMasterEffect::PreviewVolume() const
{
    return shared::GetGlobals().Options.PreviewVolume;
}

void TMasterEffect::SetPreviewVolume(float volume)
{
    shared::GetGlobals().Options.PreviewVolume = volume;
    fAudioPreviewPlayer.SetVolume(volume);
}

void TMasterEffect::SetIsGuiVisible(bool visible)
{
    fIsGuiVisible = visible;
    // Opening and closing both clear this, so an operation cut short by closing the editor cannot
    // leave notes unable to select their pad.
    fSamplePointLastEdited = spNone;
    fIgnoreAutoSelect = false;
}

void TMasterEffect::SetPitchBendLink(TPitchBendLink link)
{
    fPitchBendLink = link;
    if (link == pbIgnore)
        for (TDrumPad& pad : fPads)
            pad.SetGlobalPitch(0);
}

void TMasterEffect::SetModWheelLink(TModWheelLink link)
{
    fModWheelLink = link;
    if (link == mwIgnore)
        for (TDrumPad& pad : fPads)
            pad.SetGlobalVolume(1);
}

int TMasterEffect::WindowWidth() const
{
    constexpr int WidthWithoutBrowser = 576;
    // The browser adds 802 - 576 = 226 to the width.
    return fBrowserIsVisible ? MaxWindowWidth : WidthWithoutBrowser;
}

void TMasterEffect::InvalidateDisplay()
{
    // Set before the host is told, so that a redraw it causes at once already finds the flag.
    fSampleDisplayNeedsUpdate = true;
    DoUpdateDisplay();
}

void TMasterEffect::SamplesChanged()
{
    fOrphanedSamplesExist = HasOrphanedSamples();
    InvalidateDisplay();
}

void TMasterEffect::NoteSamplesChanged() noexcept
{
    RecountOrphans();
    InvalidateDisplay();
}

void TMasterEffect::RecountOrphans() noexcept
{
    try {
        fOrphanedSamplesExist = HasOrphanedSamples();
    } catch (const std::exception&) {
        fOrphanedSamplesExist = true;
    }
}

void TMasterEffect::ReportSampleError(const std::string& fileName)
{
    // The name goes in before the flag, so whoever sees the flag set does not read the name of an
    // earlier error.
    fErrorSampleName = fileName;
    fErrorLoadingSample = true;
}

TDrumPad* TMasterEffect::FindPad(int index)
{
    // as_const picks the const overload; without it this would call itself without end. Casting
    // const away is valid because this object is not const here.
    return const_cast<TDrumPad*>(std::as_const(*this).FindPad(index));
}

const TDrumPad* TMasterEffect::FindPad(int index) const
{
    return index >= 0 && index < shared::PadCount ? &fPads[index] : nullptr;
}

engine::TLayerRef TMasterEffect::FindLayer(int padIndex, int layerIndex) const
{
    const TDrumPad* pad = FindPad(padIndex);
    const bool exists = pad && layerIndex >= 0 && layerIndex < shared::MaxLayers;
    return exists ? pad->LayerManager().GetLayerData(layerIndex) : nullptr;
}

std::unique_ptr<TDrumPad> TMasterEffect::NewScratchPad(const TDrumPad& pad)
{
    auto scratch = std::make_unique<TDrumPad>(SampleRate());
    scratch->SetMaxOutputs(MaxOutputCount);
    scratch->SetFileFinder(&fFileFinder);
    // The reset comes before the settings taken from `pad`, so that it cannot undo them. Play
    // mode, voice mode, output and lock are all that is carried over.
    scratch->ResetParameters();
    scratch->SetPlayMode(pad.PlayMode());
    scratch->SetVoiceMode(pad.VoiceMode());
    scratch->SetCurOutput(pad.CurOutput());
    scratch->SetIsLocked(pad.IsLocked());
    return scratch;
}

void TMasterEffect::RefillPad(TDrumPad& pad, std::string_view root, const shared::TAutoFile& af)
{
    // Loading into a scratch pad means that the old one plays on meanwhile, and stays untouched if
    // Load throws.
    const auto scratch = NewScratchPad(pad);
    // A layer whose sample cannot be had is kept as missing; there is nothing more to do about it here.
    static_cast<void>(scratch->Load(root, af));
    SwapInPad(pad, *scratch);
}

void TMasterEffect::SwapInPads(TReadyPads& ready)
{
    TPadSwapRequest swap;
    // Packs the pairs without gaps: with only pads 2 and 5 ready, they become Pairs[0] and
    // Pairs[1], and Count is 2.
    for (std::size_t i = 0; i < ready.size(); ++i)
        if (ready[i])
            swap.Pairs[static_cast<std::size_t>(swap.Count++)] = {&fPads[i], ready[i].get()};
    // The node is allocated here, while a failure still changes nothing; queueing it later needs
    // no memory.
    std::list<TMessageData> node;
    node.emplace_back(swap);
    CarryOutNow(node);
    // Must follow the exchange, since only then do the ready pads hold the replaced layers. It
    // reads the local `swap`, because the node has been handed to the queue.
    KeepReplacedLayers(swap);
}

void TMasterEffect::SwapInPad(TDrumPad& pad, TDrumPad& ready)
{
    TPadSwapRequest swap;
    swap.Pairs[0] = {&pad, &ready};
    swap.Count = 1;
    // The request holds plain pointers, so both pads must live until CarryOutNow returns.
    std::list<TMessageData> node;
    node.emplace_back(swap);
    CarryOutNow(node);
    KeepReplacedLayers(swap);
}

void TMasterEffect::KeepReplacedLayers(const TPadSwapRequest& swap)
{
    for (int i = 0; i < swap.Count; ++i)
        swap.Pairs[static_cast<std::size_t>(i)].Pad->KeepLayersOf(*swap.Pairs[static_cast<std::size_t>(i)].Ready);
}

std::string PadNameFromFile(std::string_view fileName)
{
    constexpr std::size_t MaxLength = 16;
    // "AcousticSnareRoomMic.wav" gives "AcousticSnareRoo".
    return FirstCharacters(shared::ExtractFileNameNoExt(fileName), MaxLength);
}

} // namespace kestu::instrument

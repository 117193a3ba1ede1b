#pragma once

#include "engine/LayerManager.h"
#include "engine/SaveOptions.h"
#include "engine/VoicePool.h"
#include "engine/effects/KestuFxModule.h"
#include "shared/Guarded.h"
#include "shared/PadTypes.h"
#include "shared/Relaxed.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestu::engine {

/// The texts of the editor's three pad labels.
struct TPadDisplayData {
    std::string OutputIndex;
    std::string Cut;
    std::string CutBy;
};

/// One pad: its layers, sixteen voices, an insert effect and its mix settings.
///
/// Any thread may call anything, with no lock of its own. A setting that is one value is an atomic.
/// The voices and block buffers are under the pad's lock, which Process holds while it renders and
/// everything else only briefly; the layer set and the effect module each have a lock that is taken
/// inside the pad's, never around it. The audio thread never waits for any of the three: it plays
/// notes through Play, renders through Process and sets the mix and the effect's parameters through
/// their setters, all of which only try them. Playing (the triggers, the releases, Kill, Play,
/// Process, the numeric properties) does not allocate.
class TDrumPad {
public:
    /// Call ResetParameters next: a new pad is balanced hard left and plays a single layer.
    explicit TDrumPad(float sampleRate);
    TDrumPad(const TDrumPad&) = delete;
    TDrumPad& operator=(const TDrumPad&) = delete;

    // Playing.

    /// A note's event, as the audio thread hands it to a pad.
    struct TPadEvent {
        enum TKind : std::uint8_t { Hit, NoteOff, Choke, Silence };
        TKind Kind = Hit;
        bool AutoSelectLayer = false;
        float Velocity = 0;
        float PitchOffset = 0;
    };
    /// Audio thread: carries the event out as Trigger, Release, QuickRelease or Kill would, after
    /// those that wait. When another thread holds the pad's lock, its layer set's or its effect's,
    /// the event waits, in order, for the next try: the next event for this pad or the next piece
    /// that it renders. So a note comes late only when an edit held a lock, and, as edits hold them
    /// only briefly, by at most one block. Never waits, and does not allocate.
    void Play(const TPadEvent& event);
    /// Events wait for the next try. Audio thread.
    bool EventsWaiting() const { return fWaitingCount > 0; }

    /// The pad's lock with its layer set's and its effect's, as a hit on another thread holds them while it lasts.
    struct THeld {
        std::unique_lock<std::mutex> Pad;
        TLayerManager::THold Layers;
        TKestuFxModule::THold Fx;
        bool Complete() const { return Pad && Layers && Fx; }
    };
    THeld Hold();

    // These wait for the pad's lock: for other threads. The audio thread plays through Play.

    /// One hit, at a velocity in 0..1 and a pitch offset in semitones. With `autoSelectLayer`, a
    /// mode that plays one layer makes that layer the current one.
    void Trigger(float velocity, float pitchOffset, bool autoSelectLayer);
    /// Starts one layer, with the pitch and delay of the last hit.
    void TriggerLayer(int layer, float velocity);
    /// The note-off; what it does depends on the play mode.
    void Release();
    /// Chokes the pad: its voices fade out fast.
    void QuickRelease();
    /// Silences the pad at once.
    void Kill();
    /// Renders the pad and adds it into two outputs of one length, in pieces of at most BufferSize
    /// frames, after carrying out the events that wait. What it adds is always finite and never
    /// subnormal. An idle pad returns at once. It only tries the locks: while another thread plays or
    /// silences this very pad it adds nothing, and while one sets the effect's parameters the effect
    /// goes on with those of before.
    void Process(std::span<float> left, std::span<float> right);
    /// Some voice is sounding.
    bool Active() const { return fActive; }

    /// Renders one hit at full velocity, 3 dB up, into a stereo sample at the pad's rate. Meant
    /// for a temporary copy of a pad.
    void RenderPadToSample(audio::TAbSampleClass& sample);

    void UpdateSampleRate(float sampleRate);
    /// The host's block size; 512 until it is known.
    int BufferSize() const;
    void SetBufferSize(int frames);

    // Layers.

    TLayerManager& LayerManager() { return fLayerManager; }
    const TLayerManager& LayerManager() const { return fLayerManager; }
    int LayerIndex() const { return fLayerManager.LayerIndex(); }
    void SetLayerIndex(int index) { fLayerManager.SetLayerIndex(index); }
    std::shared_ptr<TLayerPar> CurLayerPar() const { return fLayerManager.GetLayerPar(LayerIndex()); }
    /// Deleting the last layer also clears the pad's name.
    void DeleteLayer(int index);
    /// Silences the pad and reads its samples again from their files, where they have any.
    void ReloadSamples();
    shared::TFileFinder* FileFinder() const { return fLayerManager.FileFinder(); }
    void SetFileFinder(shared::TFileFinder* finder) { fLayerManager.SetFileFinder(finder); }

    // The pad as a whole.

    /// An empty, silent pad. Play mode, voice mode, output, region and lock stay.
    void ResetParameters();
    /// Becomes, in one step, what `other` would save, and `other` what this pad would have saved:
    /// they exchange layers, settings, effect and name. The voices that were sounding fade out over
    /// a few milliseconds, still playing the layers that `other` now holds, so hand those to
    /// KeepLayersOf before `other` lets go of them. Region, editor marks, rate, finder and global
    /// pitch and volume stay. It neither allocates nor frees, so the audio thread may call it
    /// between two blocks. No other thread may be using `other`.
    void Exchange(TDrumPad& other);
    /// Keeps the layers of `other` until no voice of this pad plays them any more. Not the audio thread.
    void KeepLayersOf(const TDrumPad& other);
    /// The same, but `source` is left reset, and the layers that the pad had are answered: whoever
    /// holds a lock that the audio thread takes lets go of it before letting go of them.
    TLayerManager::TSnapshot Assign(TDrumPad& source);
    void Save(std::string_view root, shared::TAutoFile& af, const TSaveOptions& options = {}) const;
    /// A key that is missing, unreadable or out of range leaves its setting as it was, so reset the
    /// pad first for defaults. False when a layer's sample could not be had, as the layer set's Load says.
    [[nodiscard]] bool Load(std::string_view root, const shared::TAutoFile& af, TPadReads* reads = nullptr);
    /// Seeks the files of the layers that Load would read, to be read ahead (see TLayerManager::FindFiles).
    void FindFiles(std::string_view root, const shared::TAutoFile& af, TPadReads& reads) const;

    // The mix. Sounding voices follow from the next block on: the setters only mark the change, so the
    // audio thread may call them.

    float Volume() const { return fSettings.Volume; }
    void SetVolume(float factor); ///< held to 0..2
    float Pitch() const { return fSettings.Pitch; }
    void SetPitch(float semitones); ///< held to -12..12
    float Balance() const { return fSettings.Balance; }
    void SetBalance(float value); ///< 0..1, centred at 0.5
    float GlobalPitch() const { return fGlobalPitch; }
    void SetGlobalPitch(float semitones);
    float GlobalVolume() const { return fGlobalVolume; }
    void SetGlobalVolume(float factor);
    /// The offset of the last hit.
    float PitchOffset() const { return fPitchOffset; }

    // The insert effect. The two parameters are the user's values, before velocity scales them.

    const TKestuFxModule& FxModule() const { return fFxModule; }
    std::string FxType() const { return std::string(fFxModule.FxType()); }
    /// The two parameters take the values that the chosen effect had last.
    void SetFxType(std::string_view name);
    float FxParOne() const { return fSettings.FxParOne; }
    void SetFxParOne(float value);
    float FxParTwo() const { return fSettings.FxParTwo; }
    void SetFxParTwo(float value);

    // What velocity and chance do to a hit.

    float VelToAmp() const { return fSettings.VelToAmp; }
    void SetVelToAmp(float amount) { fSettings.VelToAmp = amount; }
    float VelToFxParOne() const { return fSettings.VelToFxParOne; }
    void SetVelToFxParOne(float amount) { fSettings.VelToFxParOne = amount; }
    float VelToFxParTwo() const { return fSettings.VelToFxParTwo; }
    void SetVelToFxParTwo(float amount) { fSettings.VelToFxParTwo = amount; }
    float HumaniseVelocityAmount() const { return fSettings.HumaniseVelocityAmount; }
    void SetHumaniseVelocityAmount(float amount) { fSettings.HumaniseVelocityAmount = amount; }
    float HumaniseTimeAmount() const { return fSettings.HumaniseTimeAmount; }
    void SetHumaniseTimeAmount(float amount) { fSettings.HumaniseTimeAmount = amount; }
    float HumanisePitchAmount() const { return fSettings.HumanisePitchAmount; }
    void SetHumanisePitchAmount(float amount) { fSettings.HumanisePitchAmount = amount; }
    shared::TPlayMode PlayMode() const { return fSettings.PlayMode; }
    void SetPlayMode(shared::TPlayMode mode) { fSettings.PlayMode = mode; }
    /// Early versions had this in place of the play mode. Only rmNoRelease still means anything: pmOneShot.
    void SetReleaseMode(shared::TReleaseMode mode)
    {
        if (mode == shared::rmNoRelease)
            SetPlayMode(shared::pmOneShot);
    }
    shared::TVoiceMode VoiceMode() const { return fSettings.VoiceMode; }
    void SetVoiceMode(shared::TVoiceMode mode) { fSettings.VoiceMode = mode; }

    // Routing. The pad only keeps these; the instrument acts on them.

    shared::TPadRegion Region() const;
    void SetRegion(const shared::TPadRegion& region);
    /// Choke groups; 0 is none.
    int Cut() const { return fSettings.Cut; }
    void SetCut(int group);
    int CutBy() const { return fSettings.CutBy; }
    void SetCutBy(int group);
    /// Older kits have one group that both cuts and is cut. It always reads 0.
    int ChokeGroup() const { return 0; }
    void SetChokeGroup(int group);
    /// The pad that is hit along with this one; -1 is none.
    int PadLink() const { return fSettings.PadLink; }
    void SetPadLink(int pad) { fSettings.PadLink = pad; }
    /// The output pair, from 0.
    int CurOutput() const { return fSettings.CurOutput; }
    void SetCurOutput(int pair) { fSettings.CurOutput = pair; }
    int MaxOutputs() const { return fMaxOutputs; }
    void SetMaxOutputs(int count) { fMaxOutputs = count; }
    bool IsSolo() const { return fSettings.IsSolo; }
    void SetIsSolo(bool value) { fSettings.IsSolo = value; }
    bool IsMute() const { return fSettings.IsMute; }
    void SetIsMute(bool value) { fSettings.IsMute = value; }
    /// While set, hits do nothing at all.
    bool IgnoreTrigger() const { return fIgnoreTrigger; }
    void SetIgnoreTrigger(bool value) { fIgnoreTrigger = value; }

    // For the editor.

    /// A name held apart, so that exchanging one neither allocates nor frees, nor holds a lock while a reader copies
    /// it.
    using TName = std::shared_ptr<const std::string>;
    static TName MakeName(std::string_view name) { return std::make_shared<const std::string>(name); }

    std::string PadName() const;
    void SetPadName(std::string_view name);
    /// Takes `name`, which must not be null, and hands the former name back in it, so that nothing is allocated or
    /// freed here.
    void SwapPadName(TName& name);
    /// The user gave the name, so loading a sample does not change it.
    bool CustomName() const { return fSettings.CustomName; }
    void SetCustomName(bool value) { fSettings.CustomName = value; }
    /// The pad keeps its content when a kit is loaded.
    bool IsLocked() const { return fSettings.IsLocked; }
    void SetIsLocked(bool value) { fSettings.IsLocked = value; }
    bool IsMultiSelected() const { return fIsMultiSelected; }
    void SetIsMultiSelected(bool value) { fIsMultiSelected = value; }
    /// Set by every hit; the editor clears it.
    bool HasBeenTriggered() const { return fHasBeenTriggered; }
    void SetHasBeenTriggered(bool value) { fHasBeenTriggered = value; }
    /// Clears the flag and says whether it was set, in one step.
    bool TakeHasBeenTriggered() { return fHasBeenTriggered.Exchange(false); }
    TPadDisplayData DisplayData() const;

private:
    /// The single values that a pad saves.
    struct TSettings {
        shared::TRelaxed<float> Volume{1.0f}, Pitch{0.0f}, Balance{0.0f};
        shared::TRelaxed<float> FxParOne{0.0f}, FxParTwo{0.0f};
        shared::TRelaxed<float> VelToAmp{0.0f}, VelToFxParOne{0.0f}, VelToFxParTwo{0.0f};
        shared::TRelaxed<float> HumaniseVelocityAmount{0.0f}, HumaniseTimeAmount{0.0f};
        shared::TRelaxed<float> HumanisePitchAmount{0.0f};
        shared::TRelaxed<int> Cut{0}, CutBy{0}, PadLink{-1}, CurOutput{0};
        shared::TRelaxed<bool> IsSolo{false}, IsMute{false}, IsLocked{false}, CustomName{false};
        shared::TRelaxed<shared::TPlayMode> PlayMode{shared::pmOneShot};
        shared::TRelaxed<shared::TVoiceMode> VoiceMode{shared::vmPoly};
    };

    /// What chance made of a hit.
    struct THumanisedData {
        float Velocity = 0;
        int DelaySamples = 0;
        float PitchMod = 0;
    };

    /// An empty lock is one that was not free. The pad's lock is tried only when `pad` is not already held.
    THeld TryHold(std::unique_lock<std::mutex> pad = {});

    /// Marks the mix settings for the sounding voices to take at the start of the next piece.
    void UpdateSoundingLayers();
    /// Passes the user's values of the effect on to the module now, when its lock is free, and otherwise at the next
    /// hit or piece.
    void UpdateFxParameters();

    // These expect every lock of THeld to be held.
    void CarryOut(const TPadEvent& event, const THeld& held);
    void CarryOutWaiting(const THeld& held);
    void TriggerHeld(float velocity, float pitchOffset, bool autoSelectLayer, const THeld& held);
    void ApplyFxParameters(const TKestuFxModule::THold& fx);
    void ApplyFxParameter(int index, const TKestuFxModule::THold& fx);
    void StartLayer(int index, float velocity, const THeld& held);

    // These expect the pad's lock to be held.
    void Humanise(float velocity);
    void ReleaseVoices();
    void WriteMixInto(TLayerPar& par) const;
    void KillVoices();
    void RenderBlock(std::span<float> left, std::span<float> right);

    TSettings fSettings;
    /// Never null. The lock is held only to copy or exchange the pointer.
    shared::TGuarded<TName> fPadName{MakeName({})};
    /// A region held in one value, so that a note never meets half of an old region and half of a new one. Any MIDI
    /// channel or note fits; what does not is held at the nearest value that does.
    struct alignas(8) TPackedRegion {
        std::int16_t Channel = 0, LowNote = 0, HighNote = 0, RootNote = 0;
    };
    shared::TRelaxed<TPackedRegion> fRegion;
    shared::TRelaxed<int> fMaxOutputs{1};
    shared::TRelaxed<float> fGlobalPitch{0.0f}, fGlobalVolume{1.0f}, fPitchOffset{0.0f};
    shared::TRelaxed<bool> fActive{false}, fIgnoreTrigger{false};
    shared::TRelaxed<bool> fIsMultiSelected{false}, fHasBeenTriggered{false};
    TLayerManager fLayerManager;
    TKestuFxModule fFxModule;

    mutable std::mutex fLock;
    float fSampleRate;
    TVoicePool fVoices;
    std::vector<float> fBufferLeft;
    std::vector<float> fBufferRight;
    THumanisedData fHumanised;
    shared::TRelaxed<float> fLastVelocity{0.0f};
    /// Set with release order after the values that it marks, and taken with acquire order.
    std::atomic<bool> fMixChanged{false}, fFxChanged{false};

    /// The audio thread's alone: events that found a lock taken, oldest first. Room for far more than one block's
    /// notes for one pad; should it ever fill, the newest event is left out.
    static constexpr std::size_t WaitingRoom = 256;
    std::array<TPadEvent, WaitingRoom> fWaiting{};
    std::size_t fWaitingFirst = 0;
    std::size_t fWaitingCount = 0;
};

} // namespace kestu::engine

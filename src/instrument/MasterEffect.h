#pragma once

#include "audio/AudioFilePreviewPlayer.h"
#include "engine/DrumPad.h"
#include "instrument/ClickedNotes.h"
#include "instrument/ExtraInfo.h"
#include "instrument/InstrumentTypes.h"
#include "instrument/KestuMidiManager.h"
#include "instrument/KestuParManager.h"
#include "instrument/OutputLayout.h"
#include "instrument/PluginHost.h"
#include "instrument/Requests.h"
#include "kitfiles/EngineChooser.h"
#include "kitfiles/KestuData.h"
#include "kitfiles/KitFormat.h"
#include "platform/window/Window.h"
#include "shared/FileFinder.h"
#include "shared/PadTypes.h"
#include "shared/ThreadSafeMessageQueue.h"

#include <array>
#include <atomic>
#include <chrono>
#include <list>
#include <memory>
#include <mutex>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kestu::instrument {

/// A state or kit whose samples do not fit in memory, or a save that memory does not suffice for; nothing has changed.
/// It is raised where memory has run out, so it holds its message without allocating.
class ENotEnoughMemory : public std::exception {
public:
    explicit ENotEnoughMemory(const char* message) noexcept : fMessage(message) {}
    const char* what() const noexcept override { return fMessage; }

private:
    const char* fMessage;
};

struct TPlugCreateInfo {
    float SampleRate = 44100;
};

/// One instance of the instrument: sixteen pads, and everything that the host and the editor do with them. Each
/// section below is one source file, which defines the operations of the section that have no body here.
///
/// The host's audio thread, the editor's thread and the host's other threads may all use it at once. Each section,
/// or each operation where they differ, says which thread may call it:
/// - "Audio thread.": the host's, in its calls for a block.
/// - "Interface thread.": the editor's, where a dialog may run inside an operation.
/// - "Not the audio thread.": any other, since the operation reads or writes files, frees samples or waits for the
///   block to end.
/// - "Any thread.": the audio thread too; the operation reads no file and waits only for short locks.
/// It has no lock of its own, and its parts hold theirs briefly, so a dialog that runs an event loop inside one
/// operation may let others begin. A pad or layer index out of range does nothing.
class TMasterEffect {
public:
    // MasterEffect.cpp: life, settings and what the editor polls. Any thread, but for those marked.

    /// Not the audio thread.
    explicit TMasterEffect(const TPlugCreateInfo& createInfo = {});
    TMasterEffect(const TMasterEffect&) = delete;
    TMasterEffect& operator=(const TMasterEffect&) = delete;
    /// The last instance to go deletes the temporary files. Not the audio thread.
    ~TMasterEffect();

    /// The kit, to read. The editor changes it only through the operations of this class (those that are one pad's
    /// or one layer's own are in the PadEditing.cpp section below).
    const std::array<engine::TDrumPad, shared::PadCount>& Pads() const { return fPads; }
    /// For the kit code of this library, and for code that sets an instance up by hand, such as tests and benchmarks.
    /// The editor never uses them. Not the audio thread.
    std::array<engine::TDrumPad, shared::PadCount>& MutablePads() { return fPads; }
    engine::TDrumPad& MutablePreviewPad() { return fPreviewPad; }

    /// The host must outlive the instance, or be replaced with null.
    void SetHost(IPluginHost* host) { fHost = host ? host : &NoHost(); }
    IPluginHost& Host() const { return *fHost; }

    /// Lets the finder ask about missing samples, but only during operations that run on the calling thread. Not the
    /// audio thread.
    void SetMissingFilePrompt(std::shared_ptr<shared::IMissingFilePrompt> prompt);

    /// Back to an empty kit with the default note map. Not the audio thread: the map is read from its file.
    void ResetParameters();
    /// The same, but locked pads keep their content.
    void ResetUnlockedPads();
    /// What resetting `pad` would make of it, as a new pad: to be filled at leisure and then swapped in. Not the audio
    /// thread.
    std::unique_ptr<engine::TDrumPad> NewScratchPad(const engine::TDrumPad& pad);
    /// Pads made ready off the audio thread; null where a pad stays as it is.
    using TReadyPads = std::array<std::unique_ptr<engine::TDrumPad>, shared::PadCount>;
    /// Each ready pad becomes the pad of its index, all of them between the same two blocks, after the requests that
    /// wait. The pads exchange their content, so that the ready ones then hold what they replaced, to be freed on the
    /// calling thread. Nothing allocates once the first pad has changed. Not the audio thread: while the host
    /// processes, it waits for the audio thread to make the exchange at a block's end.
    void SwapInPads(TReadyPads& ready);
    /// The same for one pad, which may be the preview pad.
    void SwapInPad(engine::TDrumPad& pad, engine::TDrumPad& ready);

    /// Parts lent for their own operations, each of which says which thread may call it.
    audio::TAudioFilePreviewPlayer& AudioPreviewPlayer() { return fAudioPreviewPlayer; }
    const TKestuParManager& KestuParameters() const { return fKestuParameters; }
    TKestuMidiManager& MidiManager() { return fMidiManager; }
    TExtraInfo& ExtraInfo() { return fExtraInfo; }
    shared::TFileFinder& FileFinder() { return fFileFinder; }

    TDrumKitInfo DrumKitInfo() const { return fDrumKitInfo.Get(); }
    /// Cuts both texts to 255 characters.
    void SetDrumKitInfo(TDrumKitInfo info);
    /// The information as SetDrumKitInfo would keep it.
    static TDrumKitInfo LimitedDrumKitInfo(TDrumKitInfo info);

    /// The option of that name, which the preview player follows at once.
    float PreviewVolume() const;
    void SetPreviewVolume(float volume);

    bool IsGuiVisible() const { return fIsGuiVisible; }
    void SetIsGuiVisible(bool visible);

    static constexpr int MaxWindowWidth = 802;
    static constexpr int MaxWindowHeight = 376;
    int WindowWidth() const;
    static int WindowHeight() { return MaxWindowHeight; }

    TPitchBendLink PitchBendLink() const { return fPitchBendLink; }
    /// Ignoring the bend takes the pads back to their own pitch at once: no bend message would ever come to do it.
    void SetPitchBendLink(TPitchBendLink link);
    TModWheelLink ModWheelLink() const { return fModWheelLink; }
    /// Ignoring the wheel takes the pads back to full volume at once, for the same reason.
    void SetModWheelLink(TModWheelLink link);
    TPadDisplayMode PadDisplayMode() const { return fPadDisplayMode; }
    void SetPadDisplayMode(TPadDisplayMode mode) { fPadDisplayMode = mode; }
    bool PitchMode() const { return fPitchMode; }
    void SetPitchMode(bool on) { fPitchMode = on; }
    bool BrowserIsVisible() const { return fBrowserIsVisible; }
    void SetBrowserIsVisible(bool visible) { fBrowserIsVisible = visible; }
    bool MidiCCVisible() const { return fMidiCCVisible; }
    void SetMidiCCVisible(bool visible) { fMidiCCVisible = visible; }
    /// What the last saved state did.
    bool EmbedSamplesInProjectFile() const { return fEmbedSamplesInProjectFile; }
    void SetEmbedSamplesInProjectFile(bool embed) { fEmbedSamplesInProjectFile = embed; }
    /// Keeps notes from selecting their pad while the editor is being operated.
    bool IgnoreAutoSelect() const { return fIgnoreAutoSelect; }
    void SetIgnoreAutoSelect(bool ignore) { fIgnoreAutoSelect = ignore; }
    /// The trigger map in use, without its folder; empty when the regions come from no file.
    std::string TriggerMapFileName() const { return fTriggerMapFileName.Get(); }
    void SetTriggerMapFileName(std::string name) { fTriggerMapFileName = std::move(name); }

    bool IsDrumKitLoading() const { return fIsDrumKitLoading; }
    /// Whether some layer's sample has no file; worked out again whenever samples change.
    bool OrphanedSamplesExist() const { return fOrphanedSamplesExist; }
    /// Set by every change of what the waveform shows. The editor takes it when it redraws: taking clears it and
    /// says whether it was set, in one step.
    bool SampleDisplayNeedsUpdate() const { return fSampleDisplayNeedsUpdate; }
    void SetSampleDisplayNeedsUpdate(bool needed) { fSampleDisplayNeedsUpdate = needed; }
    bool TakeSampleDisplayNeedsUpdate() { return fSampleDisplayNeedsUpdate.Exchange(false); }
    /// Set with the name by ReportSampleError; the editor takes it when it has shown it.
    bool ErrorLoadingSample() const { return fErrorLoadingSample; }
    bool TakeErrorLoadingSample() { return fErrorLoadingSample.exchange(false); }
    std::string ErrorSampleName() const { return fErrorSampleName.Get(); }

    bool DoUpdateDisplay() { return Host().UpdateDisplay(); }
    /// Tells the editor and the host that something they show has changed.
    void InvalidateDisplay();
    /// The same after samples came or went; it also works out OrphanedSamplesExist, which asks the file system. Not the
    /// audio thread.
    void SamplesChanged();
    /// The same after a change that has been made and must not seem to have failed: it raises nothing, and when memory
    /// runs out it lets the status line warn of orphaned samples.
    void NoteSamplesChanged() noexcept;
    /// Only the orphan flag of NoteSamplesChanged, for a restore, after which the host is not to be told of changes.
    void RecountOrphans() noexcept;
    void ReportSampleError(const std::string& fileName);

    // Processing.cpp: the host's blocks. While it only plays notes, nothing here allocates. Any thread, but for those
    // marked.

    float SampleRate() const { return fSampleRate; }
    /// These four are the host's calls around its blocks; it changes the rate and the block size only while
    /// suspended. Not the audio thread.
    void SetSampleRate(float sampleRate);
    void SetBlockSize(int size);
    void Resume();
    void Suspend();
    /// True between Resume and Suspend, when loads and output changes wait for the end of a block.
    bool ProcessingActive() const { return fProcessingActive; }
    /// The host's block size, as it said last.
    int BlockSize() const { return fBlockSize; }

    TPlayState PlayState() const { return fPlayState; }
    /// Stopping silences the pads. The audio thread follows the host's transport with it, and says so.
    void SetPlayState(TPlayState state, TNoteThread thread = ntOtherThread);

    /// These three are a block's events, its frames and its end. Audio thread. None of them waits for a lock that
    /// another thread may hold for long: while another thread carries out requests, which it does only when no block
    /// comes, the frames are silent.
    void ProcessMidiEvent(const platform::VstMidiEvent& event);
    /// Overwrites any number of frames in the first NumOutputs of `outs`. Fewer channels, or null ones, do no harm.
    void ProcessAudioBlock(std::span<float* const> outs, int sampleFrames);
    /// Carries out the requests that waited for the audio thread, in the order asked. It only swaps in what was made
    /// ready, and leaves them for the next block when another thread holds the queue.
    void ProcessBlockEnd();
    /// Frees what the carried-out requests swapped out, and tells the editor and the host of the samples that came.
    /// Not the audio thread.
    void FinishRequests();
    /// Sees every request that waits carried out: by the audio thread while blocks come, else by the calling thread.
    /// A suspend, a save and a close call it. Not the audio thread.
    void SettleRequests();
    /// The editor calls it as it polls: it finishes requests, and carries out those that wait when no block has ended
    /// for a while, as a host that is resumed but calls no process leaves them. Interface thread.
    void PollRequests();

    int InitialOutputCount() const { return fOutputs.InitialCount(); }
    int NumOutputs() const { return fOutputs.Count(); }
    /// Asks for another number of output channels, unless the module's name or the host has fixed it. Not the audio
    /// thread.
    void ChangeNumOutputs(int newNumOutputs);
    /// The count that the outputs will have once the changes asked for are carried out.
    int NumOutputsAsked() const;
    /// Tells the host at once. Not the audio thread: it reads the host's name.
    void ApplyNumOutputs(int newCount) { fOutputs.Apply(newCount, TOutputLayout::HostKind(), Host()); }

    // NoteRouting.cpp: which pads a note starts and stops. Channels count from 0; velocities are MIDI's. Any thread,
    // but for those marked: the audio thread plays the host's notes through ProcessMidiEvent, which says
    // ntAudioThread, so that nothing there waits for a pad.

    void Trigger(int channel, int note, int velocity, TNoteThread thread = ntOtherThread);
    void TriggerLinkedPads(int padIndex, int velocity, TNoteThread thread = ntOtherThread);
    void ChokeCutGroup(int padIndex) { ChokeCutGroup(padIndex, ntOtherThread); }
    void ChokeCutGroup(int padIndex, TNoteThread thread);
    void Release(int channel, int note, TNoteThread thread = ntOtherThread);
    void ReleasePad(int padIndex) { ReleasePad(padIndex, ntOtherThread); }
    void ReleasePad(int padIndex, TNoteThread thread);
    void ReleaseLinkedPads(int padIndex) { ReleaseLinkedPads(padIndex, ntOtherThread); }
    void ReleaseLinkedPads(int padIndex, TNoteThread thread);

    /// The next note goes to the selected pad.
    void LearnTriggerNote();
    /// Every note goes to whichever pad is selected, until ExitTriggerLearnMode.
    void LearnAllTriggerNotes();
    void ExitTriggerLearnMode();
    bool IsTriggerLearnActive() const { return fAutoAssignNote || fAutoAssignNoteAll; }

    /// Notes 36 to 51 on any channel, unless the trigger-map folder holds a default map. Not the audio thread: it reads
    /// the map's file.
    void LoadDefaultNoteMap();
    /// The name of the first pad that a key plays; empty when there is none.
    std::string GetKeyName(int channel, int keyNumber) const;

    /// Send a click on a pad to the host as a note, when the options ask for that.
    void DrumPad_MouseDown(int padIndex, float velocity);
    void DrumPad_MouseUp();
    /// Replaces the content of `events` with the notes that wait to be sent. Does not allocate. Audio thread, as a
    /// block's events arrive.
    void TakeRealTimeMidiOutput(TAbVstMidiData& events) { fRealTimeMidiOutput.TakeAll(events); }

    // PadSelection.cpp: the pads that the editor works on, solo and mute. Any thread: a note selects its pad on the
    // audio thread.

    int PadSelected() const { return fPadSelected; }
    const engine::TDrumPad& SelectedPad() const { return fPads[static_cast<std::size_t>(PadSelected())]; }
    /// Also plays the pad, when it was selected already or the options say that one click does.
    void SelectPad(int padIndex, bool suppressTrigger = true, float triggerVelocity = 0.9f);
    void TogglePadMultiSelect(int padIndex);
    void ResetPadSelections();
    int PadMultiSelectCount() const;

    /// These two toggle by the state of one pad, and act on every selected pad.
    void MutePad(int padIndex);
    void SoloPad(int padIndex);
    /// Whether the pad is silenced, by its own mute or by another pad's solo.
    bool ShowMute(int padIndex) const;
    bool ShowSolo(int padIndex) const;
    int SoloCount() const;

    // Parameters.cpp: every value is a knob's, from 0 to 1. Setting and getting do not allocate. Any thread: the host
    // sets its parameters from any, and learnt controllers set them on the audio thread.

    void SetKestuPar(int padIndex, int layerIndex, TParName par, float value);
    float GetKestuPar(int padIndex, int layerIndex, TParName par) const;
    /// Sets the selected layers of the selected pads.
    void SetKestuParAuto(TParName par, float value) { SetKestuParAuto(par, value, ntOtherThread); }
    /// The same; the audio thread only tries the layer sets, and gets false when one was taken, so that the value may
    /// be set again later. What was set meanwhile stays: setting a value twice does no harm.
    bool SetKestuParAuto(TParName par, float value, TNoteThread thread);
    /// Raises std::invalid_argument for a kind that has no default.
    void SetParameterToDefault(int padIndex, int layerIndex, TParName par);
    std::string GetKestuParDisplay(int padIndex, int layerIndex, TParName par) const;

    /// By the host's index; see TKestuParManager.
    void setParameter(int index, float value);
    float getParameter(int index) const;
    std::string GetParName(int index) const;
    std::string GetParUnits(int index) const;
    std::string GetParDisplay(int index) const;

    // StateChunk.cpp: what a host keeps in its project. Not the audio thread: these read and write files, and a restore
    // waits for the block to end. A host that restores on its audio thread all the same, between blocks, is served
    // without dialogs.

    platform::TBytes GetChunk();
    /// False, with nothing changed, when the bytes are damaged or hold no state. Raises ENotEnoughMemory, with
    /// nothing changed, when the samples do not fit. Locked pads keep their content.
    [[nodiscard]] bool SetChunk(platform::TByteSpan chunk);

    void SaveDrumKitInfo(shared::TAutoFile& af) const;
    static void AddDrumKitInfo(shared::TAutoFile& af, const TDrumKitInfo& info);
    /// Saves the pads as unlocked. Paths below `baseFolder` are written relative to it, so it must be the folder that
    /// the reader will take for the kit's.
    void SaveAllPadData(shared::TAutoFile& af, bool embedSamples, const std::string& baseFolder);
    /// Asks the file system about every sample.
    bool HasOrphanedSamples() const;
    /// Makes the finder forget earlier searches and start from this kit file, which may be empty.
    void PrepareFileFinder(const std::string& kitFileName);
    static void AddSearchPaths(shared::TFileFinder& finder);

    // Clipboards.cpp: both clipboards hold the samples themselves. Interface thread.

    void CutPad(int sourcePad);
    void CopyPad(int sourcePad);
    void PastePad(int destPad);
    void FreePadData() { fPadData.Clear(); }
    void CopyPad(int sourcePad, int destPad);
    void SwapPad(int pad1, int pad2);

    void CutLayer(int padIndex, int layer);
    void CopyLayer(int padIndex, int layer);
    void PasteLayer(int padIndex);
    void DuplicateLayer(int padIndex, int layer);

    /// "LayerData" or "PadData", by what was cut or copied last; empty before that.
    const std::string& LastCopyAction() const { return fLastCopyAction; }

    // PadEditing.cpp: what the editor changes by hand on a pad, on its layer set or on one layer, defined there. Each
    // is the pad's or the layer set's own operation: a setting that is one value is one atomic store, and a change of
    // structure is made under the layer set's or the pad's lock. Any thread, but for those marked.

    void SetPadVoiceMode(int padIndex, shared::TVoiceMode mode);
    void SetPadPlayMode(int padIndex, shared::TPlayMode mode);
    void SetPadReleaseMode(int padIndex, shared::TReleaseMode mode);
    void SetPadLink(int padIndex, int linkedPad);
    void SetPadCurOutput(int padIndex, int pair);
    void SetPadCut(int padIndex, int group);
    void SetPadCutBy(int padIndex, int group);
    void SetPadIsLocked(int padIndex, bool isLocked);
    void SetPadIsMute(int padIndex, bool isMute);
    void SetPadIsSolo(int padIndex, bool isSolo);
    void SetPadFxType(int padIndex, std::string_view type);
    void SetPadIsMultiSelected(int padIndex, bool isSelected);
    /// The pad answers no note. The regions then come from no trigger-map file.
    void ClearTriggerNote(int padIndex);
    /// Whether the pad was hit since the last time that this was asked; asking clears it in the same step.
    bool TakeHasBeenTriggered(int padIndex);
    /// A hit at full pitch that selects no layer.
    void TriggerPad(int padIndex, float velocity);
    void TriggerLayer(int padIndex, int layer, float velocity);
    void QuickReleasePad(int padIndex);
    /// Reads the pad's samples again from their files, and swaps each in on its own. Not the audio thread.
    void ReloadSamples(int padIndex);

    void SetLayerMode(int padIndex, shared::TLayerMode mode);
    void SetLayerIndex(int padIndex, int layer);
    void SetLayerSelected(int padIndex, int layer, bool isSelected);
    /// Selects the current layer alone.
    void ResetLayerSelections(int padIndex);
    void MoveLayer(int padIndex, int oldLayer, int newLayer);
    void SetVelocityRange(int padIndex, int layer, engine::TRangeItem range);
    /// Full ranges for every layer.
    void ResetVelocityRanges(int padIndex);
    void SplitVelocityRanges(int padIndex);
    void RemoveVelocityOverlaps(int padIndex);
    /// From the range clipboard of the process.
    void PasteVelocityRanges(int padIndex);

    void SetLayerAmpEnvType(int padIndex, int layer, shared::TAmpEnvType type);
    void SetLayerAmpEnvIsOn(int padIndex, int layer, bool isOn);
    void SetLayerPitchEnvIsOn(int padIndex, int layer, bool isOn);
    void SetLayerIsSampleReversed(int padIndex, int layer, bool isReversed);
    void SetLayerPhaseFlip(int padIndex, int layer, bool isFlipped);
    void SetLayerIsNormalised(int padIndex, int layer, bool isNormalised);
    /// The waveform's view of a layer: its zoom, where it is scrolled to, and the frames that it shows.
    void SetLayerZoomLevel(int padIndex, int layer, float level);
    void SetLayerZoomOffset(int padIndex, int layer, float offset);
    void SetLayerFramesInView(int padIndex, int layer, int first, int last);
    /// The frames of a layer's sample that it plays.
    void SetLoopStart(int padIndex, int layer, int frame);
    void SetLoopEnd(int padIndex, int layer, int frame);
    /// Samples that came from the temporary folder, as a dragged render does, forget their files. Those will be
    /// deleted, so the project must hold the sound itself. Not the audio thread.
    void DetachTemporaryFiles();

    // SampleEditing.cpp: a load that fails raises nothing and sets ErrorLoadingSample. Not the audio thread: these
    // read or write files, or ask the file system about them.

    /// These act at once, or at the end of the next block while the host is processing.
    void LoadSample(int padIndex, const std::string& fileName);
    void LoadSamples(int padIndex, const std::vector<std::string>& fileNames);
    void ReplaceSample(int padIndex, int layer, const std::string& fileName);
    /// Replace a layer's sample with the neighbouring audio file of its folder.
    void LoadNextSample(int padIndex, int layer);
    void LoadPrevSample(int padIndex, int layer);

    /// Deletes a layer, as the pad's DeleteLayer does.
    void DeleteSample(int padIndex, int layer);
    void ResetPad(int padIndex);
    void RenamePad(int padIndex, const std::string& name);
    /// Writes a layer's sample, which from then on belongs to that file. Raises when the file cannot be written.
    [[nodiscard]] bool SaveSample(int padIndex, int layer, const std::string& fileName);
    /// Numbers the name upwards until no layer's sample has it.
    std::string MakeUniqueSampleName(std::string name) const;

    // Rendering.cpp: a pad's full hit as a sample. A pad without sound changes and writes nothing. Not the audio
    // thread.

    /// The render becomes the pad's only layer.
    void RenderPadToRam(int padIndex);
    /// The same, and that layer is saved.
    void RenderPadToDisk(int padIndex, const std::string& fileName);
    /// Leaves the pad as it is. The file has the host's sample rate.
    void SaveRenderToDisk(int padIndex, const std::string& fileName);

    // Preview.cpp: auditioning the browser's files. Interface thread.

    void TriggerPreview(const std::string& fileName);
    void StopPreview() { fAudioPreviewPlayer.Stop(); }

    // PluginContext.cpp. Interface thread.

    /// Appends a report on the host, the editor's window (which may be none) and the kit, for diagnosis.
    void GetPluginContext(std::vector<std::string>& info, platform::TWindowHandle window) const;

    // KitLoading.cpp. Interface thread: the finder and the engine chooser may ask the user. This section and the next
    // three raise with a message for the user, and then leave the instrument and the user's files as they were.

    /// Does nothing for a file of no known format. Locked pads keep their content. A kit whose samples do not all fit
    /// in memory raises ENotEnoughMemory, and the instrument keeps the kit that it had.
    void LoadDrumKit(const std::string& fileName);
    /// Takes the valid parts of the description. The old kit plays on until every new sample has been read.
    void ApplyKitData(const kitfiles::TKestuData& data);
    /// Raises kitfiles::EDamagedFile for a file that is no cell, and leaves the pad as it was.
    void ImportCell(const std::string& fileName, int padIndex);
    /// Asked when a kit file holds several engines.
    const kitfiles::TEngineChooser& OnChooseGuruEngine() const { return fOnChooseGuruEngine; }
    void SetOnChooseGuruEngine(kitfiles::TEngineChooser chooser) { fOnChooseGuruEngine = std::move(chooser); }

    // KitSaving.cpp: a saved kit becomes the loaded one. Not the audio thread.

    /// The description shares the pads' samples; it does not copy them.
    void CollectKitData(kitfiles::TKestuData& data) const;
    void CollectPadData(int padIndex, kitfiles::TPadData& padData) const;
    /// Refers to the sample files, but embeds the samples of a pad that holds one without a file.
    void SaveDrumKitSimple(const std::string& fileName);
    /// Gathers the samples in the kit's samples folder, where the layers then refer to them. It deletes nothing there
    /// but, when it fails, what it wrote.
    void SaveDrumKitPlusSamples(const std::string& fileName);
    /// Only dfSFZ writes anything, and since it cannot hold samples, every one must have a file, and a name that reads
    /// back. Raises EKitFileError, writing nothing, otherwise.
    void ExportDrumKit(const std::string& fileName, kitfiles::TDrumKitFormat kitFormat) const;
    /// Turns to ExportCellPlusSamples when the cell's samples folder exists. Otherwise the cell names the files, so
    /// it raises EKitFileError, writing nothing, while a layer's file does not hold its sound.
    void ExportCell(const std::string& fileName, int padIndex);
    /// The pad's layers keep their files; only those that had none take the ones written.
    void ExportCellPlusSamples(const std::string& fileName, int padIndex);
    /// Writes the kit file of the pads, with the samples named in `sampleFiles` naming those files and not embedded.
    void WriteKitFile(const std::string& fileName, const TDrumKitInfo& info,
                      const engine::TSampleFiles* sampleFiles) const;

    // TriggerMaps.cpp: the pads' regions as a file. Not the audio thread.

    /// What the file does not say stays as it is.
    void LoadTriggerMap(const std::string& fileName);
    void SaveTriggerMap(const std::string& fileName);
    bool TriggerMapMatches(const kitfiles::TTriggerMap& map) const;
    kitfiles::TTriggerMap CollectTriggerMap() const;
    /// The map's name is kept only when the file of that name in the trigger-map folder says the same.
    void ApplyTriggerMap(const kitfiles::TTriggerMap& map);
    /// The name that ApplyTriggerMap keeps; empty when there is none to keep.
    static std::string StoredTriggerMapName(const kitfiles::TTriggerMap& map);

    // LoopSlicing.cpp. Not the audio thread.

    /// Slices a loop onto the pads that are not locked. A file that cannot be read sets ErrorLoadingSample.
    void ImportLoop_AutoSlice(const std::string& fileName);

private:
    /// Null for an index out of range.
    engine::TDrumPad* FindPad(int index);
    const engine::TDrumPad* FindPad(int index) const;
    engine::TLayerRef FindLayer(int padIndex, int layerIndex) const;

    /// A new pad with all that `pad` would save, its samples included.
    std::unique_ptr<engine::TDrumPad> CopyOfPad(const engine::TDrumPad& pad);
    /// Resets the pad and loads it, without the audio thread hearing anything in between.
    void RefillPad(engine::TDrumPad& pad, std::string_view root, const shared::TAutoFile& af);

    void ResetPads(bool keepLocked);
    void FinishReset();
    void KillAllPads(TNoteThread thread = ntOtherThread);
    /// Plays the event on the pad as `thread` may: waiting for its locks, or handing it the event.
    static void PlayOnPad(engine::TDrumPad& pad, const engine::TDrumPad::TPadEvent& event, TNoteThread thread);

    /// The requests that wait for the audio thread, and what they hold, are kept within these.
    static constexpr int MaxWaitingSamples = 2 * shared::PadCount * shared::MaxLayers;

    /// Queues a request, or carries it out at once while the host does not process.
    /// LoadDrumKit, but for what it makes of memory that runs out.
    void LoadSupportedDrumKit(const std::string& fileName);

    /// All that a kit description changes, read and made ready while the old kit stays whole.
    struct TPreparedKit {
        TReadyPads Pads;
        std::optional<kitfiles::TProjectData> ProjectData;
        std::optional<kitfiles::TTriggerMap> TriggerMap;
        std::string TriggerMapName;
        std::optional<TDrumKitInfo> DrumKitInfo;
    };
    /// Raises what reading the samples raises, std::bad_alloc included, and then has changed nothing that a state
    /// holds.
    TPreparedKit PrepareKit(const kitfiles::TKestuData& data);
    /// Makes the prepared kit the instrument's: first the output count, which may allocate, then the pads, then what
    /// is only set or moved.
    void ApplyPreparedKit(TPreparedKit& kit);
    /// Sets every pad's region from the map, and the map's name, allocating nothing.
    void SetMappedRegions(const kitfiles::TTriggerMap& map, std::string name);

    void Request(TMessageData request);
    /// A replacement of a layer whose replacement still waits takes that one's place.
    bool TakePlaceOfWaiting(TReplaceSampleRequest& replace);
    /// The file that a waiting replacement will give the layer; empty when none waits.
    std::string WaitingFileOf(int padIndex, int layer);
    int WaitingLoadsOf(int padIndex);
    /// Queues prepared requests, in one node each. Allocates nothing.
    void Enqueue(std::list<TMessageData>& nodes);
    /// Some request has been asked for and not yet carried out to its end.
    bool RequestsWait() const;
    /// Queues prepared requests and sees them carried out. Allocates nothing.
    void CarryOutNow(std::list<TMessageData>& nodes);
    /// The voices of swapped pads fade out what the ready pads now hold; it stays until they have. Allocates nothing.
    void KeepReplacedLayers(const TPadSwapRequest& swap);

    /// Whoever carries out requests or renders holds the pads alone. The audio thread only ever tries.
    enum TCarrier { crNobody, crAudioThread, crOtherThread };
    bool TryHoldPadsForAudio();
    void LetGoOfPads() { fCarrier.store(crNobody, std::memory_order_release); }
    /// Another thread's hold, which waits only for the audio thread's current call.
    class THoldPads;
    /// Carries out what waits; the audio thread only what it can without waiting.
    void CarryOutWaiting(bool mayWait);
    void CarryOutRequests();
    void CarryOut(TMessageData& request);
    /// Until the first `asked` requests have been carried out, or no block comes.
    void WaitForBlocksToCarryOut(std::size_t asked);
    /// How long the audio thread may keep a block from ending before a host counts as calling no process.
    std::chrono::steady_clock::duration IdleLimit() const;
    // These swap in a sample that was read when it was asked for, and leave what they swapped out in the request.
    void TakeLoadedSample(TLoadSampleRequest& load);
    void TakeReplacingSample(TReplaceSampleRequest& replace);
    void ProcessController(int controller, int value);
    void SetOnAllPads(TParName par, float value);

    void AssignNoteToSelectedPad(int note, float velocity, TNoteThread thread);
    /// Says that the pads no longer follow a stored map. Clearing in place frees no memory.
    void ClearTriggerMapFileName(TNoteThread thread);
    void SelectFirstPadOf(int channel, int note);
    void EnterTriggerLearnMode();
    void ClearPadSelections();

    void SetPadPar(engine::TDrumPad& pad, TParName par, float value);
    void SetLayerPar(engine::TLayerData& layer, TParName par, float value);

    /// What a restore sets besides the pads, read before anything changes.
    struct TRestoredSettings {
        bool PitchMode = false;
        bool BrowserIsVisible = false;
        std::string TriggerMapFileName;
        TPitchBendLink PitchBendLink = pb12Tones;
        TModWheelLink ModWheelLink = mwIgnore;
        int NumOutputs = 0;
    };
    using TRegions = std::array<shared::TPadRegion, shared::PadCount>;

    void SaveTriggerNoteState(shared::TAutoFile& af) const;
    TRegions ReadTriggerNoteState(const shared::TAutoFile& af) const;
    static TDrumKitInfo ReadDrumKitInfo(const shared::TAutoFile& af);
    TReadyPads LoadAllPadData(const shared::TAutoFile& af);
    void StartSearchesAt(const std::string& fileName);
    void SaveSettings(shared::TAutoFile& af, bool samplesAreEmbedded) const;
    TRestoredSettings ReadSettings(const shared::TAutoFile& af) const;
    /// Allocates nothing.
    void ApplySettings(TRestoredSettings& settings);
    /// Whether the pads would have a sample without a file once the ready ones were swapped in.
    bool HasOrphanedSamples(const TReadyPads& replacing) const;

    void LoadNeighbouringSample(int padIndex, int layer, int step);
    bool RenderPad(const engine::TDrumPad& pad, audio::TAbSampleClass& render);
    bool ReplaceWithRender(engine::TDrumPad& pad);
    void PreviewCell(const std::string& fileName);

    std::array<engine::TDrumPad, shared::PadCount> fPads;
    /// Auditions cell files.
    engine::TDrumPad fPreviewPad;
    std::atomic<IPluginHost*> fHost = &NoHost();
    shared::TRelaxed<float> fSampleRate;
    shared::TRelaxed<bool> fProcessingActive;
    shared::TRelaxed<TPlayState> fPlayState = psHostStopped;
    shared::TRelaxed<TPitchBendLink> fPitchBendLink = pb12Tones;
    shared::TRelaxed<TModWheelLink> fModWheelLink = mwIgnore;
    shared::TRelaxed<int> fBlockSize = 512;
    shared::TThreadSafeMessageQueue<TMessageData> fMessageQueue;
    /// Carried out, and holding what they swapped out, until another thread than the audio thread frees them.
    shared::TThreadSafeMessageQueue<TMessageData> fFinishedRequests;
    /// Carried out by a thread that could not hand them on at once. Only the one that holds the pads touches it.
    std::list<TMessageData> fCarriedOut;
    shared::TRelaxed<bool> fSamplesArrived;
    std::atomic<int> fOutputChangesWaiting = 0;
    std::atomic<int> fSamplesWaiting = 0;
    shared::TRelaxed<int> fLastOutputCountAsked;
    std::atomic<TCarrier> fCarrier = crNobody;
    std::atomic<unsigned> fBlocksEnded = 0;
    std::atomic<unsigned> fBlocksAtResume = 0;
    /// How many requests were ever queued, and how many of them carried out to their end.
    std::atomic<std::size_t> fRequestsAsked = 0;
    std::atomic<std::size_t> fRequestsCarriedOut = 0;
    /// Held by the threads other than the audio thread while they hold the pads, with how often this one holds it.
    /// Recursive, since the host may call back in while it is told of a change.
    std::recursive_mutex fRequestLock;
    int fHoldDepth = 0;
    /// What the editor's last poll saw.
    unsigned fPolledBlocks = 0;
    std::chrono::steady_clock::time_point fPolledTime = std::chrono::steady_clock::now();
    TOutputLayout fOutputs;
    TClickedNotes fRealTimeMidiOutput;

    const TKestuParManager fKestuParameters;
    TKestuMidiManager fMidiManager;
    audio::TAudioFilePreviewPlayer fAudioPreviewPlayer;
    shared::TFileFinder fFileFinder;
    TExtraInfo fExtraInfo;
    shared::TGuarded<TDrumKitInfo> fDrumKitInfo;

    shared::TRelaxed<TPadDisplayMode> fPadDisplayMode = pdName;
    shared::TRelaxed<bool> fPitchMode;
    shared::TRelaxed<bool> fBrowserIsVisible;
    shared::TRelaxed<bool> fMidiCCVisible;
    shared::TRelaxed<bool> fEmbedSamplesInProjectFile;
    shared::TRelaxed<bool> fIgnoreAutoSelect;
    shared::TGuarded<std::string> fTriggerMapFileName;
    /// A note learnt on the audio thread, while another thread read the name, clears it at the next block. The audio
    /// thread's alone.
    bool fTriggerMapNameToClear = false;
    shared::TRelaxed<bool> fIsDrumKitLoading;
    shared::TRelaxed<bool> fOrphanedSamplesExist;
    shared::TRelaxed<bool> fSampleDisplayNeedsUpdate;
    std::atomic<bool> fErrorLoadingSample = false;
    shared::TGuarded<std::string> fErrorSampleName;
    /// The marker that zooming centres on.
    shared::TRelaxed<TSamplePointLastEdited> fSamplePointLastEdited = spNone;
    kitfiles::TEngineChooser fOnChooseGuruEngine;
    shared::TRelaxed<bool> fIsGuiVisible;
    shared::TRelaxed<int> fPadSelected;
    shared::TRelaxed<bool> fAutoAssignNote;
    shared::TRelaxed<bool> fAutoAssignNoteAll;
    shared::TRelaxed<TPadDisplayMode> fPreviousPadDisplayMode = pdName;

    shared::TAutoFile fPadData;
    shared::TAutoFile fLayerData;
    std::string fLastCopyAction;
    std::string fLastPreview;
};

/// A pad's name for a sample file: the first 16 characters of its name without folder and extension.
std::string PadNameFromFile(std::string_view fileName);

} // namespace kestu::instrument

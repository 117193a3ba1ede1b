#pragma once

#include "audio/AudioFileInfo.h"
#include "audio/Resamplers.h"
#include "audio/WaveWriter.h"
#include "platform/system/Files.h"
#include "shared/Guarded.h"
#include "shared/Relaxed.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kestu::shared {
class TAutoFile;
}

namespace kestu::audio {

class IByteSource;
struct TAbSample;
struct TSpareChannels;

/// The file that a sample's frames came from, and that file's state when they did.
struct TSampleOrigin {
    std::string FileName;
    /// The file's state when it was known to hold these very frames; empty when it never was.
    std::optional<platform::TFileStamp> Stamp;
};

/// What a TAbSampleClass holds: its frames and all that describes them. It is moved and copied whole, so that
/// whatever is added here travels with the frames.
class TSampleContent {
protected:
    std::vector<float> fLeftBuffer;
    std::vector<float> fRightBuffer;
    /// Changed by IsOrphaned as it learns what the file holds.
    mutable shared::TGuarded<TSampleOrigin> fOrigin;
    /// A state of the file that is known to hold other frames.
    mutable shared::TGuarded<std::optional<platform::TFileStamp>> fOtherFrames;
    shared::TGuarded<std::string> fSampleName;
    shared::TRelaxed<int> fLoopStart{0};
    shared::TRelaxed<int> fLoopEnd{0};
    int fSampleFrames = 0;
    int fChannelCount = 0;
    float fSampleRate = 0;
    float fBitDepth = 0;
    bool fIsValid = false;
};

/// One sample in memory: float channels with their rate, loop markers and names.
///
/// The loop markers and the two names may be read and written from any thread. Everything else
/// belongs to one thread while it changes: fill a sample first, then hand it to the voices.
/// A sample is not copied by accident; use AssignFrom or LoadFromSample.
///
/// The sample itself is its TSampleContent. The members of its own say how it treats what it reads (the project
/// rate, the conversion, the channels that it enforces); they belong to the object and are never copied.
class TAbSampleClass : private TSampleContent {
public:
    explicit TAbSampleClass(float projectSampleRate = StandardSampleRate);
    TAbSampleClass(const TAbSampleClass&) = delete;
    TAbSampleClass& operator=(const TAbSampleClass&) = delete;

    /// Makes the sample empty and invalid and releases its memory. Rate and bit depth stay.
    void Clear();
    /// Makes a valid, silent sample. Memory that runs out raises std::bad_alloc, and so it does in every operation
    /// below that reads or copies frames: a sample that does not fit is not a file that cannot be read. Each leaves
    /// an empty sample then.
    bool Init(int channelCount, int sampleFrames, int sampleRate, int sourceBitDepth);

    /// Loads an audio file and enforces the channel count and the project rate. False leaves the
    /// sample empty. Throws what GetAudioFileInfo throws (an AIFF file with broken chunks).
    /// A file whose rate is converted is decoded into the memory of `spare`, when given, and leaves its decoded
    /// channels there for the next load; the frames are the same either way.
    [[nodiscard]] bool LoadSample(std::string_view fileName, TSpareChannels* spare = nullptr);
    /// Writes a 32-bit float WAV file. Answers and throws as SaveAudioFile does.
    [[nodiscard]] bool SaveSample(std::string_view fileName, int fileSampleRate = StandardSampleRate) const;
    /// What SaveSample writes. It borrows the buffers.
    TAudioFileSaveInfo SaveInfo(int fileSampleRate = StandardSampleRate) const;

    /// Becomes a copy of `source` without its file name, enforced as after loading a file.
    /// An empty source leaves the sample empty and invalid.
    void AssignFrom(const TAbSampleClass& source);
    /// Becomes a copy of a range of another sample, enforced as after loading a file.
    /// False, and an empty sample, when the range is empty or does not lie inside `source`.
    [[nodiscard]] bool LoadFromSample(const TAbSampleClass& source, int firstSample, int sampleFrames);
    /// Like AssignFrom, but moves the whole content (frames, file and all that describes them) instead of copying
    /// it, and enforces nothing. `source` is left empty.
    void TakeFrom(TAbSampleClass& source);

    /// Converts the frames by ResampleMethod. False, and no change, when the result would have more frames than a
    /// sample can; std::bad_alloc, and no change, when memory runs out.
    /// Throws when either rate is not above 0 or the sample is neither mono nor stereo.
    bool ChangeSamplerate(float newSampleRate);
    /// Keeps the left channel alone; nothing is mixed.
    void MakeMono();
    /// Gives a mono sample a right channel equal to its left one.
    void MakeStereo();

    /// Writes the sample, frames included, under the key prefix `root`.
    void Save(std::string_view root, shared::TAutoFile& af) const;
    /// Reads what Save wrote; enforces nothing, so a mono sample has a silent right buffer until
    /// MakeStereo is called. Throws, leaving the sample invalid, when the frames are missing.
    void Load(std::string_view root, const shared::TAutoFile& af);

    void CopyToSampleRecord(TAbSample& record) const;
    void CopyFromSampleRecord(const TAbSample& record);

    /// The left, or only, channel: SampleFrames values.
    std::span<const float> LeftBuffer() const { return fLeftBuffer; }
    /// The right channel: SampleFrames values in a stereo sample; may be empty in a mono one.
    std::span<const float> RightBuffer() const { return fRightBuffer; }
    /// The same frames, to be written. Only the sample's own operations change how many there are.
    std::span<float> MutableLeftBuffer() { return fLeftBuffer; }
    std::span<float> MutableRightBuffer() { return fRightBuffer; }
    /// The values that the two channels hold in memory, which may be more than their frames.
    std::size_t ReservedValues() const { return fLeftBuffer.capacity() + fRightBuffer.capacity(); }
    /// The value of a frame of channel 0 or 1; 0 outside the sample.
    float GetSampleValue(int channel, int samplePos) const;

    bool IsValid() const { return fIsValid; }
    /// True for a valid sample whose frames its file does not hold as that file is now: the file is gone, or reading
    /// it as this sample was read gives other frames (it was written since, or it never held these: they came from
    /// a document, a render, another sample). Such frames must be saved as themselves, never as the file. Asks the
    /// file system; reads the file only when it is not as it was when last read or written, once for each state.
    /// Raises std::bad_alloc, and remembers nothing, when the file cannot be read for lack of memory.
    bool IsOrphaned() const;

    int SampleFrames() const { return fSampleFrames; }
    /// Resizes both buffers; new frames are silent.
    void SetSampleFrames(int size);
    int ChannelCount() const { return fChannelCount; }
    float SampleRate() const { return fSampleRate; }
    void SetSampleRate(float value) { fSampleRate = value; }
    /// The bit depth of the source; 32 after a rate conversion.
    float BitDepth() const { return fBitDepth; }

    /// The first and last frame of the playable region. Any value may be set; what is read lies
    /// inside the sample.
    int LoopStart() const { return ClampMarker(fLoopStart); }
    void SetLoopStart(int frame) { fLoopStart = frame; }
    int LoopEnd() const { return ClampMarker(fLoopEnd); }
    void SetLoopEnd(int frame) { fLoopEnd = frame; }

    /// The full path of the file that the sample came from; empty for a rendered or copied one.
    std::string Filename() const { return fOrigin.Get().FileName; }
    /// Names a file without saying that it holds these frames, so that the sample counts as orphaned.
    void SetFilename(std::string_view value) { fOrigin = TSampleOrigin{std::string(value), std::nullopt}; }
    /// Names the file that holds these very frames now, as one does after reading or writing it.
    void SetFileOfFrames(std::string_view fileName)
    {
        fOrigin = TSampleOrigin{std::string(fileName), platform::FileStamp(fileName)};
    }
    TSampleOrigin Origin() const { return fOrigin.Get(); }
    void SetOrigin(TSampleOrigin origin) { fOrigin = std::move(origin); }
    std::string SampleName() const { return fSampleName.Get(); }
    /// Allocates nothing itself: the name is moved in.
    void SetSampleName(std::string value) { fSampleName = std::move(value); }

    float ProjectSampleRate() const { return fProjectSampleRate; }
    /// Converts a valid sample at once while EnforceProjectSampleRate is on.
    void SetProjectSampleRate(float value);
    bool EnforceProjectSampleRate() const { return fEnforceProjectSampleRate; }
    void SetEnforceProjectSampleRate(bool value) { fEnforceProjectSampleRate = value; }
    bool EnforceStereo() const { return fEnforceStereo; }
    void SetEnforceStereo(bool value) { fEnforceStereo = value; }
    bool EnforceMono() const { return fEnforceMono; }
    void SetEnforceMono(bool value) { fEnforceMono = value; }
    TResampleMethod ResampleMethod() const { return fResampleMethod; }
    void SetResampleMethod(TResampleMethod value) { fResampleMethod = value; }

private:
    bool HasUsableChannelCount() const { return fChannelCount == 1 || fChannelCount == 2; }
    int ClampMarker(int frame) const { return std::max(std::min(frame, fSampleFrames - 1), 0); }
    bool Init(int channelCount, int sampleFrames, int sampleRate, int sourceBitDepth, TSpareChannels* spare);
    bool IsConvertedOnLoad(float sampleRate) const;
    bool Decode(IByteSource& file, const TAudioFileInfo& info, TSpareChannels* spare);
    bool CopyFrames(const TAbSampleClass& source, int first, int frames);
    bool Enforce(TSpareChannels* spare);
    bool FinishLoading(bool loaded, TSpareChannels* spare = nullptr);
    bool ConvertRate(float newSampleRate, TSpareChannels* spare);
    bool FileGivesTheseFrames(const std::string& fileName) const;

    float fProjectSampleRate;
    TResampleMethod fResampleMethod = Linear;
    bool fEnforceProjectSampleRate = true;
    bool fEnforceStereo = false;
    bool fEnforceMono = false;
};

/// The largest absolute value in the sample's channels; 0 for an empty sample.
float GetSamplePeak(const TAbSampleClass& sample);

} // namespace kestu::audio

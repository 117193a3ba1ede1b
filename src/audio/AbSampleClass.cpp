/*
 * Loads, copies, converts and compares samples held as one or two float channels. Decoding a file
 * and copying a range of another sample both end in FinishLoading, which applies the mono, rate
 * and stereo settings and clears the sample when a step fails. fChannelCount decides which
 * channels count, whatever the right buffer still holds. The origin, a file name with a stamp,
 * lets IsOrphaned tell whether the file still gives these frames, mostly without reading it.
 */
#include "audio/AbSampleClass.h"

#include "audio/AudioIO.h"
#include "audio/ByteSource.h"
#include "audio/ChannelMemory.h"
#include "platform/system/Files.h"
#include "platform/system/Numbers.h"
#include "platform/system/Paths.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace kestu::audio {
namespace {

constexpr int FloatBitDepth = 32;

float ChannelPeak(std::span<const float> channel)
{
    // Several running peaks side by side let the processor compare several values at a time.
    constexpr std::size_t Lanes = 8;
    std::array<float, Lanes> peaks{};
    for (; channel.size() >= Lanes; channel = channel.subspan(Lanes)) {
        for (std::size_t lane = 0; lane < Lanes; ++lane)
            peaks[lane] = std::max(peaks[lane], std::abs(channel[lane]));
    }
    // Takes the rest that fills no whole round: of 19 values, two rounds take 16 and the last 3 go
    // into lane 0. An empty channel gives 0.
    for (const float value : channel)
        peaks[0] = std::max(peaks[0], std::abs(value));
    return *std::max_element(peaks.begin(), peaks.end());
}

} // namespace

TAbSampleClass::TAbSampleClass(float projectSampleRate) : fProjectSampleRate(projectSampleRate) {}

void TAbSampleClass::Clear()
{
    SetFilename({});
    SetSampleName({});
    fIsValid = false;
    fSampleFrames = 0;
    fChannelCount = 0;
    fLoopStart = 0;
    fLoopEnd = 0;
    ReleaseChannel(fLeftBuffer);
    ReleaseChannel(fRightBuffer);
}

bool TAbSampleClass::Init(int channelCount, int sampleFrames, int sampleRate, int sourceBitDepth)
{
    return Init(channelCount, sampleFrames, sampleRate, sourceBitDepth, nullptr);
}

bool TAbSampleClass::Init(int channelCount, int sampleFrames, int sampleRate, int sourceBitDepth, TSpareChannels* spare)
{
    // Reset before reserving, so that an exception from ReserveChannels leaves an invalid sample
    // of 0 frames rather than old counts that no longer fit the buffers.
    fIsValid = false;
    fChannelCount = 0;
    fSampleFrames = 0;
    fIsValid = spare ? ReserveChannels(*spare, channelCount, sampleFrames, fLeftBuffer, fRightBuffer)
                     : ReserveChannels(channelCount, sampleFrames, fLeftBuffer, fRightBuffer);
    fChannelCount = fIsValid ? channelCount : 0;
    fSampleFrames = fIsValid ? sampleFrames : 0;
    fSampleRate = fIsValid ? static_cast<float>(sampleRate) : 0;
    fBitDepth = fIsValid ? static_cast<float>(sourceBitDepth) : 0;
    return fIsValid;
}

bool TAbSampleClass::LoadSample(std::string_view fileName, TSpareChannels* spare)
{
    Clear();
    try {
        // Taken first: a file that is written while it is read counts as changed.
        const auto stamp = platform::FileStamp(fileName);
        TFileByteSource file(fileName);
        const TAudioFileInfo info = GetAudioFileInfo(file, AudioFileFormatOf(fileName));
        if (!info.IsValid || !info.IsSupported)
            return false;
        // Keeps the stamp taken before the file was opened; SetFileOfFrames would take a new one
        // now, after the header has been read.
        SetOrigin({std::string(fileName), stamp});
        SetSampleName(platform::ExtractFileName(fileName));
        // Counted in the file's own frames; Enforce sets it again if the rate is converted.
        fLoopEnd = info.SampleFrames - 1;
        return FinishLoading(Decode(file, info, spare), spare);
    } catch (...) {
        Clear();
        throw;
    }
}

bool TAbSampleClass::IsConvertedOnLoad(float sampleRate) const
{
    // Has to agree with the test in Enforce, because Decode relies on it to know beforehand
    // whether the decoded channels will be replaced by converted ones.
    return fEnforceProjectSampleRate && sampleRate != fProjectSampleRate && sampleRate > 0 && fProjectSampleRate > 0;
}

/// Only channels that are converted are decoded into spare memory: a sample that kept them would keep all of it.
bool TAbSampleClass::Decode(IByteSource& file, const TAudioFileInfo& info, TSpareChannels* spare)
{
    if (!IsConvertedOnLoad(static_cast<float>(info.SampleRate)))
        spare = nullptr;
    if (!Init(info.Channels, info.SampleFrames, info.SampleRate, info.BitDepth, spare))
        return false;
    try {
        // Only the EAudioIOException of the decoder becomes a plain false. Anything else, such as
        // std::bad_alloc, goes up to LoadSample, which clears the sample and throws it on.
        return info.Channels == 1 ? LoadAudioFileMono(file, info.FileFormat, fLeftBuffer)
                                  : LoadAudioFileStereo(file, info.FileFormat, fLeftBuffer, fRightBuffer);
    } catch (const EAudioIOException&) {
        return false;
    }
}

bool TAbSampleClass::SaveSample(std::string_view fileName, int fileSampleRate) const
{
    return SaveAudioFile(fileName, SaveInfo(fileSampleRate));
}

TAudioFileSaveInfo TAbSampleClass::SaveInfo(int fileSampleRate) const
{
    return {.Channels = fChannelCount,
            .SourceSampleRate = platform::Round(fSampleRate),
            .SampleFrames = fSampleFrames,
            .Left = fLeftBuffer,
            .Right = fRightBuffer,
            .DestBitDepth = FloatBitDepth,
            .DestSampleRate = fileSampleRate};
}

void TAbSampleClass::AssignFrom(const TAbSampleClass& source)
{
    const bool isCopied = CopyFrames(source, 0, source.fSampleFrames);
    // Set after CopyFrames, which has put the markers around the whole range, and before
    // FinishLoading, which may move the end when it converts.
    fLoopStart = source.LoopStart();
    fLoopEnd = source.LoopEnd();
    FinishLoading(isCopied);
}

bool TAbSampleClass::LoadFromSample(const TAbSampleClass& source, int firstSample, int sampleFrames)
{
    return FinishLoading(CopyFrames(source, firstSample, sampleFrames));
}

/// A new sample made of part of another: of the source it takes the name and the format, and the rest is the range's
/// own. So it is no whole copy of the content, as TakeFrom is.
bool TAbSampleClass::CopyFrames(const TAbSampleClass& source, int first, int frames)
{
    // Compared by subtraction because first + frames could overflow. With 100 source frames and
    // first at 90, 10 frames pass and 11 do not; a first beyond the end makes the difference
    // negative and is refused too.
    if (!source.HasUsableChannelCount() || first < 0 || frames <= 0 || frames > source.fSampleFrames - first)
        return false;
    const auto range = [&](const std::vector<float>& channel) {
        return std::vector<float>(channel.begin() + first, channel.begin() + first + frames);
    };
    try {
        // Each range is copied in full before the buffer it may come from is replaced, so the
        // frames come out right even when the source is this sample.
        std::vector<float> left = range(source.fLeftBuffer);
        fRightBuffer = source.fChannelCount == 2 ? range(source.fRightBuffer) : std::vector<float>();
        fLeftBuffer = std::move(left);
    } catch (const std::bad_alloc&) {
        Clear();
        throw;
    }
    SetFilename({});
    fSampleName = source.fSampleName;
    fSampleFrames = frames;
    fChannelCount = source.fChannelCount;
    fSampleRate = source.fSampleRate;
    fBitDepth = source.fBitDepth;
    fLoopStart = 0;
    fLoopEnd = frames - 1;
    return true;
}

void TAbSampleClass::TakeFrom(TAbSampleClass& source)
{
    // Only the base part is assigned, so both objects keep their own project rate and settings.
    // Clear is still needed afterwards, since a move leaves the source's counts and its valid flag
    // as they were.
    TSampleContent::operator=(std::move(static_cast<TSampleContent&>(source)));
    source.Clear();
}

bool TAbSampleClass::FinishLoading(bool loaded, TSpareChannels* spare)
{
    try {
        fIsValid = loaded && Enforce(spare);
    } catch (const std::bad_alloc&) {
        Clear();
        throw;
    }
    // A conversion refused by Enforce ends here as well, so an answer of false goes with an empty
    // sample.
    if (!fIsValid)
        Clear();
    return fIsValid;
}

/// A channel is dropped before the rate is converted and doubled after it, so that none is converted in vain.
bool TAbSampleClass::Enforce(TSpareChannels* spare)
{
    if (fEnforceMono)
        MakeMono();
    if (fEnforceProjectSampleRate && fSampleRate != fProjectSampleRate && fSampleRate > 0) {
        // Written as !(x > 0), the test also refuses NaN, which x <= 0 would let through.
        if (!(fProjectSampleRate > 0) || !ConvertRate(fProjectSampleRate, spare))
            return false;
        fLoopEnd = fSampleFrames - 1;
        // ConvertRate has stored the rate rounded to a whole number. With a project rate of
        // 22050.5 the two would differ, and a later copy by AssignFrom would be converted again.
        fSampleRate = fProjectSampleRate;
    }
    // When both settings are on, mono wins.
    if (fEnforceStereo && !fEnforceMono)
        MakeStereo();
    return true;
}

bool TAbSampleClass::ChangeSamplerate(float newSampleRate)
{
    return ConvertRate(newSampleRate, nullptr);
}

/// The channels that were converted go to `spare`, when given.
bool TAbSampleClass::ConvertRate(float newSampleRate, TSpareChannels* spare)
{
    if (newSampleRate == fSampleRate)
        return true;
    if (!(fSampleRate > 0))
        throw std::runtime_error("The current samplerate is 0.");
    if (!(newSampleRate > 0))
        throw std::runtime_error("The new samplerate is 0.");
    if (!HasUsableChannelCount())
        throw std::runtime_error("Channel count is not correct.");

    const auto frames = ConvertedFrameCount(fSampleFrames, fSampleRate, newSampleRate);
    std::vector<float> left;
    std::vector<float> right;
    // The result grows in separate buffers, so a refusal or a failed allocation here leaves the
    // sample's own frames and counts untouched.
    if (!frames || !ReserveChannels(fChannelCount, *frames, left, right))
        return false;
    Resample(fResampleMethod, fLeftBuffer, left);
    Resample(fResampleMethod, fRightBuffer, right);

    fLeftBuffer.swap(left);
    fRightBuffer.swap(right);
    // After the swap, left and right hold the old channels, whose memory can serve the next load.
    if (spare)
        KeepAsSpare(*spare, left, right);
    fSampleFrames = *frames;
    fSampleRate = static_cast<float>(platform::Round(newSampleRate));
    fBitDepth = FloatBitDepth;
    fIsValid = true;
    return true;
}

void TAbSampleClass::SetProjectSampleRate(float value)
{
    fProjectSampleRate = value;
    if (fIsValid && fEnforceProjectSampleRate)
        ChangeSamplerate(value);
}

void TAbSampleClass::MakeMono()
{
    // Only the count changes. The right buffer may keep its frames, and GetSampleValue and
    // GetSamplePeak pass over it because they go by the count.
    fChannelCount = 1;
}

void TAbSampleClass::MakeStereo()
{
    if (fChannelCount == 2)
        return;
    fRightBuffer = fLeftBuffer;
    fChannelCount = 2;
}

void TAbSampleClass::SetSampleFrames(int size)
{
    // A negative size counts as 0. The stored markers are not touched; LoopStart and LoopEnd clamp
    // them to the new length when read.
    const int frames = std::max(size, 0);
    fLeftBuffer.resize(static_cast<std::size_t>(frames));
    fRightBuffer.resize(static_cast<std::size_t>(frames));
    fSampleFrames = frames;
}

float TAbSampleClass::GetSampleValue(int channel, int samplePos) const
{
    const std::vector<float>& buffer = channel == 0 ? fLeftBuffer : fRightBuffer;
    // Checked against the channel count as well as the buffer, so channel 1 of a mono sample gives
    // 0 even if the right buffer holds values.
    if (channel < 0 || channel >= fChannelCount || samplePos < 0 || samplePos >= std::ssize(buffer))
        return 0;
    return buffer[static_cast<std::size_t>(samplePos)];
}

bool TAbSampleClass::IsOrphaned() const
{
    if (!fIsValid)
        return false;
    const TSampleOrigin origin = Origin();
    const auto now = platform::FileStamp(origin.FileName);
    // Two cases need no reading: the file has no stamp, or it is in the state already found to
    // hold other frames.
    if (!now || now == fOtherFrames.Get())
        return true;
    if (now == origin.Stamp)
        return false;

    // Files are copied, touched and written again unchanged: only their content tells.
    const bool holds = FileGivesTheseFrames(origin.FileName) && platform::FileStamp(origin.FileName) == now;
    if (!holds)
        fOtherFrames = now;
    else
        fOrigin.Update([&](TSampleOrigin& current) {
            // Reading takes time, and another thread may have named a different file meanwhile;
            // the stamp must not be attached to that one. Once it is stored, the next call ends at
            // the stamp comparison.
            if (current.FileName == origin.FileName)
                current.Stamp = now;
        });
    return !holds;
}

bool TAbSampleClass::FileGivesTheseFrames(const std::string& fileName) const
{
    // Reads the file with the same settings as this sample, so both sides have gone through the
    // same conversion. A 44100 Hz file in a 48000 Hz project is thus compared by its converted
    // frames.
    TAbSampleClass read(fProjectSampleRate);
    read.SetResampleMethod(fResampleMethod);
    read.SetEnforceProjectSampleRate(fEnforceProjectSampleRate);
    read.SetEnforceStereo(fEnforceStereo);
    read.SetEnforceMono(fEnforceMono);
    try {
        if (!read.LoadSample(fileName))
            return false;
    } catch (const std::bad_alloc&) {
        // Not knowing is no answer to remember.
        throw;
    } catch (const std::exception&) {
        return false;
    }
    const auto frames = static_cast<std::size_t>(fSampleFrames);
    const auto same = [frames](const std::vector<float>& a, const std::vector<float>& b) {
        // The sizes are checked first because std::equal reads the second buffer without a bound
        // of its own. Values beyond the counted frames are ignored.
        return a.size() >= frames && b.size() >= frames && std::equal(a.begin(), a.begin() + frames, b.begin());
    };
    return read.fSampleFrames == fSampleFrames && read.fChannelCount == fChannelCount &&
           read.fSampleRate == fSampleRate && same(read.fLeftBuffer, fLeftBuffer) &&
           (fChannelCount < 2 || same(read.fRightBuffer, fRightBuffer));
}

float GetSamplePeak(const TAbSampleClass& sample)
{
    switch (sample.ChannelCount()) {
    case 1: return ChannelPeak(sample.LeftBuffer());
    case 2: return std::max(ChannelPeak(sample.LeftBuffer()), ChannelPeak(sample.RightBuffer()));
    default: return 0;
    }
}

} // namespace kestu::audio

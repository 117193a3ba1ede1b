// Offers every input to the WAV, the AIFF and the SND reader.

#include "audio/AudioIO.h"
#include "audio/ByteSource.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using namespace kestu::audio;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

/// Buffers of a size that the header did not ask for must be safe as well.
void DecodeInto(IByteSource& source, TAudioFileFormat format, int channels, std::size_t frames)
{
    std::vector<float> left(frames);
    std::vector<float> right(frames);
    // Whether it decodes does not matter here, only that nothing breaks either way.
    if (channels == 1)
        static_cast<void>(LoadAudioFileMono(source, format, left));
    else
        static_cast<void>(LoadAudioFileStereo(source, format, left, right));
    for (const auto* channel : {&left, &right})
        Require(std::all_of(channel->begin(), channel->end(), [](float value) { return std::isfinite(value); }));
}

void ReadAs(IByteSource& source, TAudioFileFormat format)
{
    const TAudioFileInfo info = GetAudioFileInfo(source, format);
    const auto frames = static_cast<std::size_t>(info.SampleFrames);
    Require(frames <= source.Size());
    if (info.IsValid && info.IsSupported) {
        Require(frames > 0 && (info.Channels == 1 || info.Channels == 2) && info.ErrorMessage.empty());
        DecodeInto(source, format, info.Channels, frames);
    }
    DecodeInto(source, format, info.Channels, 3);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TMemoryByteSource source({data, size});
    for (const TAudioFileFormat format : {afWave, afAiff, afSnd}) {
        try {
            ReadAs(source, format);
        } catch (const std::runtime_error&) {
            // Refusing a file is the right answer to most inputs.
        }
    }
    return 0;
}

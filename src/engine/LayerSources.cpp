/*
 * Builds layers from a file, from part of another sample or from a document, and turns failure
 * into null. The three sources differ only in a small fill function and the resampling method;
 * FilledLayer does the rest, so each result has been checked, made stereo and measured.
 * MissingLayer goes round that path, as it has no audio to check.
 */
#include "engine/LayerSources.h"

#include "platform/system/Paths.h"
#include "shared/KestuGlobals.h"

#include <stdexcept>

namespace kestu::engine {
namespace {

// Called while the arguments of FilledLayer are evaluated, hence outside its try block: this
// exception reaches the caller instead of becoming null.
audio::TResampleMethod ChosenResampleMethod()
{
    const int quality = shared::GetGlobals().Options.SampleLoadQuality.Get();
    if (quality != shared::slStandardQuality && quality != shared::slHighQuality)
        throw std::runtime_error("Unexpected SampleLoadQuality value.");
    return quality == shared::slHighQuality ? audio::WindowedSinc : audio::Linear;
}

template <typename TFill>
TLayerRef FilledLayer(audio::TResampleMethod method, TFill fill)
{
    TLayerRef layer = std::make_shared<TLayerData>();
    audio::TAbSampleClass& sample = layer->Sample;
    sample.SetResampleMethod(method);
    try {
        if (!fill(sample))
            return nullptr;
    } catch (const std::runtime_error&) {
        return nullptr;
    }
    if (!sample.IsValid() || sample.ChannelCount() < 1 || sample.ChannelCount() > 2)
        return nullptr;

    sample.MakeStereo();
    const float peak = audio::GetSamplePeak(sample);
    // Stays above zero because a normalising voice divides by it; a silent sample counts as 1.
    layer->Parameters.SamplePeakLevel = peak > 0 ? peak : 1;
    return layer;
}

} // namespace

TLayerRef LayerFromFile(std::string_view fileName, audio::TSpareChannels* spare)
{
    return FilledLayer(ChosenResampleMethod(),
                       [&](audio::TAbSampleClass& sample) { return sample.LoadSample(fileName, spare); });
}

TLayerRef LayerFromSample(const audio::TAbSampleClass& source, int firstSample, int sampleFrames)
{
    return FilledLayer(ChosenResampleMethod(), [&](audio::TAbSampleClass& sample) {
        return sample.LoadFromSample(source, firstSample, sampleFrames);
    });
}

TLayerRef LayerFromDocument(std::string_view root, const shared::TAutoFile& af)
{
    // Load reports nothing back, so a failure shows as an exception or in the checks that follow.
    // The method is fixed, so the quality option has no influence here.
    return FilledLayer(audio::Linear, [&](audio::TAbSampleClass& sample) {
        sample.Load(root, af);
        return true;
    });
}

TLayerRef MissingLayer(std::string_view fileName, std::optional<int> loopStart, std::optional<int> loopEnd)
{
    if (fileName.empty())
        return nullptr;
    TLayerRef layer = std::make_shared<TLayerData>();
    layer->Sample.SetFilename(fileName);
    layer->Sample.SetSampleName(platform::ExtractFileName(fileName));
    // Kept apart from the sample, for ReloadSamples to apply once the file can be read.
    layer->MissingLoopStart = loopStart;
    layer->MissingLoopEnd = loopEnd;
    return layer;
}

void InheritParameters(TLayerData& layer, const TLayerData& predecessor)
{
    // Assign overwrites the peak as well, but it belongs to the new audio: a peak of 0.5 must keep
    // its normalising gain of 2, whatever the predecessor had.
    const float peak = layer.Parameters.SamplePeakLevel;
    layer.Parameters.Assign(predecessor.Parameters);
    layer.Parameters.SamplePeakLevel = peak;
}

} // namespace kestu::engine

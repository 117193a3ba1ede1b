#pragma once

#include "engine/LayerData.h"

#include <optional>
#include <string_view>

/// The ways to make a filled layer slot: stereo, with its peak measured and default parameters. Each answers null
/// when the sample cannot be had. They take their time, so no lock may be held.
namespace kestu::engine {

/// These two throw when the option SampleLoadQuality is neither 0 nor 1.
/// A thread that reads one file after another may lend each read the same spare memory (see
/// TAbSampleClass::LoadSample).
TLayerRef LayerFromFile(std::string_view fileName, audio::TSpareChannels* spare = nullptr);
TLayerRef LayerFromSample(const audio::TAbSampleClass& source, int firstSample, int sampleFrames);

/// From a sample that is embedded under the key prefix `root`.
TLayerRef LayerFromDocument(std::string_view root, const shared::TAutoFile& af);

/// A layer that names a file whose sample cannot be had. Null for an empty name: there is nothing to bring back.
TLayerRef MissingLayer(std::string_view fileName, std::optional<int> loopStart = {}, std::optional<int> loopEnd = {});

/// Gives a new layer the settings of the one it replaces. It keeps its own peak.
void InheritParameters(TLayerData& layer, const TLayerData& predecessor);

} // namespace kestu::engine

#pragma once

#include "engine/LayerVoice.h"

#include <array>
#include <cstddef>
#include <span>

namespace kestu::engine {

class TLayerManager;

/// A pad's sixteen voices, kept in the order in which they were started. Under the pad's lock.
class TVoicePool {
public:
    static constexpr std::size_t VoiceCount = 16;

    TVoicePool(TLayerManager& layers, float sampleRate);
    TVoicePool(const TVoicePool&) = delete;
    TVoicePool& operator=(const TVoicePool&) = delete;

    void UpdateSampleRate(float sampleRate);

    /// The sounding voices, oldest first.
    std::span<TLayerVoice* const> ActiveVoices() const { return {fOrder.data(), fActiveCount}; }
    /// Starts an idle voice, or cuts off the oldest one when all are sounding.
    /// The layer comes from UsingLayer; the pool hands it back when the voice stops.
    void Start(TLayerData& layer, const TVoiceStart& start);
    /// Adds the voices into the block, newest first, and retires those that have ended.
    void Process(std::span<float> left, std::span<float> right);
    void QuickRelease();
    /// See TLayerVoice::FadeOut.
    void FadeOut(int frames);
    void Kill();

private:
    void Retire(std::size_t place);

    TLayerManager& fLayers;
    std::array<TLayerVoice, VoiceCount> fVoices;
    std::array<TLayerVoice*, VoiceCount> fOrder{};
    std::size_t fActiveCount = 0;
};

} // namespace kestu::engine

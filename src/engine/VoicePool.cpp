/*
 * Shares a fixed number of voices among the layers being played. fOrder lists each voice once: the
 * first fActiveCount places are in use, oldest first, and the rest are free. Retire keeps it so
 * and reports the voice's layer to the layer manager as finished with.
 */
#include "engine/VoicePool.h"

#include "engine/LayerManager.h"

#include <algorithm>

namespace kestu::engine {

TVoicePool::TVoicePool(TLayerManager& layers, float sampleRate) : fLayers(layers)
{
    for (std::size_t i = 0; i < VoiceCount; ++i)
        fOrder[i] = &fVoices[i];
    UpdateSampleRate(sampleRate);
}

void TVoicePool::UpdateSampleRate(float sampleRate)
{
    for (TLayerVoice& voice : fVoices)
        voice.UpdateSampleRate(sampleRate);
}

void TVoicePool::Start(TLayerData& layer, const TVoiceStart& start)
{
    // When all voices are busy, the oldest is cut off to make room.
    if (fActiveCount == VoiceCount)
        Retire(0);
    fOrder[fActiveCount++]->Trigger(layer, start);
}

void TVoicePool::Process(std::span<float> left, std::span<float> right)
{
    // Goes backwards because Retire shifts later places down; those have been processed already,
    // so no voice is skipped or run twice.
    for (std::size_t place = fActiveCount; place-- > 0;) {
        fOrder[place]->Process(left, right);
        if (!fOrder[place]->Active())
            Retire(place);
    }
}

void TVoicePool::QuickRelease()
{
    for (TLayerVoice* voice : ActiveVoices())
        voice->QuickRelease();
}

void TVoicePool::FadeOut(int frames)
{
    for (TLayerVoice* voice : ActiveVoices())
        voice->FadeOut(frames);
}

void TVoicePool::Kill()
{
    while (fActiveCount > 0)
        Retire(fActiveCount - 1);
}

void TVoicePool::Retire(std::size_t place)
{
    const auto rest = std::span(fOrder).subspan(place);
    rest.front()->Kill();
    // The layer is asked for after Kill, so a killed voice must still know it.
    fLayers.FinishedWithLayer(rest.front()->LayerData());
    // With A, B and C all in use, retiring A leaves B, C, A and a count of 2, so the next Start
    // takes A.
    std::rotate(rest.begin(), rest.begin() + 1, rest.end());
    --fActiveCount;
}

} // namespace kestu::engine

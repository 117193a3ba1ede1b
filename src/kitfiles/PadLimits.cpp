/*
 * Brings the numbers of a pad and its layers into playable ranges. Two tables pair float members
 * with their bounds, and one template applies either table to its record; the integers CurOutput
 * and PadLink are handled apart. Other integers, such as the loop points, pass through unchanged.
 */
#include "kitfiles/PadLimits.h"

#include <algorithm>
#include <cmath>

namespace kestu::kitfiles {
namespace {

// The member pointer lets one routine serve every field in a table. A float field without a row is
// not limited.
template <typename TRecord>
struct TLimit {
    float TRecord::*Member;
    float Min;
    float Max;
};

// Imported kits go further than the knobs do.
constexpr float MaxLayerGain = 256.0f;
constexpr float MaxLayerSemitones = 48.0f;

constexpr int OutputPairCount = 16;

constexpr TLimit<TPadData> PadLimits[] = {
    {&TPadData::FxModuleParOne, 0, 1},
    {&TPadData::FxModuleParTwo, 0, 1},
    {&TPadData::VelToAmp, 0, 1},
    {&TPadData::VelToFxParOne, -1, 1},
    {&TPadData::VelToFxParTwo, -1, 1},
    {&TPadData::HumaniseVelocityAmount, 0, 1},
    {&TPadData::HumanisePitchAmount, 0, 1},
    {&TPadData::HumaniseTimeAmount, 0, 1},
    {&TPadData::Volume, 0, 2},
    {&TPadData::Pitch, -12, 12},
    {&TPadData::Balance, 0, 1},
};

// A layer may go much further than its pad: volume to 256 against 2, pitch to 48 semitones against
// 12.
constexpr TLimit<TLayerRecord> LayerLimits[] = {
    {&TLayerRecord::VelocityMin, 0, 1},
    {&TLayerRecord::VelocityMax, 0, 1},
    {&TLayerRecord::AmpAttack, 0, 1},
    {&TLayerRecord::AmpHold, 0, 1},
    {&TLayerRecord::AmpDecay, 0, 1},
    {&TLayerRecord::AmpSustain, 0, 1},
    {&TLayerRecord::AmpRelease, 0, 1},
    {&TLayerRecord::P1, -1, 1},
    {&TLayerRecord::P2, -1, 1},
    {&TLayerRecord::T1, 0, 1},
    {&TLayerRecord::T2, 0, 1},
    {&TLayerRecord::Pitch, -MaxLayerSemitones, MaxLayerSemitones},
    {&TLayerRecord::Volume, 0, MaxLayerGain},
    {&TLayerRecord::Balance, 0, 1},
    {&TLayerRecord::SampleOffset, 0, 1},
};

template <typename TRecord, std::size_t Count>
void ApplyLimits(TRecord& record, const TLimit<TRecord> (&limits)[Count])
{
    for (const auto& limit : limits) {
        float& value = record.*limit.Member;
        // The test for finite values is needed because clamp would let NaN through. A layer pitch
        // of 60 becomes 48, while a P2 of NaN becomes its default of -0.5.
        value = std::isfinite(value) ? std::clamp(value, limit.Min, limit.Max) : TRecord{}.*limit.Member;
    }
}

} // namespace

TPadData WithinLimits(TPadData pad)
{
    ApplyLimits(pad, PadLimits);
    for (TLayerRecord& layer : pad.Layers)
        ApplyLimits(layer, LayerLimits);

    pad.CurOutput = std::clamp(pad.CurOutput, 0, OutputPairCount - 1);
    // Clamping would link the pad to some other real pad, so a bad link becomes -1, which means
    // none.
    if (pad.PadLink < 0 || pad.PadLink >= shared::PadCount)
        pad.PadLink = -1;
    return pad;
}

} // namespace kestu::kitfiles

/*
 * Builds half-band filters from allpass sections, with coefficients looked up by order and
 * steepness. Value by value, two branches run side by side and their outputs are averaged; by
 * block, they run in series over one buffer. The two ways leave different histories behind, so a
 * filter should be used in one of them throughout.
 */
#include "engine/effects/PolyPhaseFilter.h"

#include <array>
#include <stdexcept>

namespace kestu::engine {
namespace {

/// Keeps a fading history away from the subnormal numbers.
constexpr float AllPassBias = 1e-24f;

/// Each branch uses its first Order / 2 coefficients.
struct THalfBandDesign {
    // The number of sections in both branches together; unused places in the arrays stay 0.
    int Order;
    bool Steep;
    std::array<float, 6> A;
    std::array<float, 6> B;
};

constexpr THalfBandDesign HalfBandDesigns[] = {
    {2, true, {0.236471027f}, {0.71454215f}},
    {2, false, {0.236471027f}, {0.71454215f}},
    {4, true, {0.120732121f, 0.663202047f}, {0.390362173f, 0.890786827f}},
    {6, true, {0.127141416f, 0.652824581f, 0.917694271f}, {0.400567889f, 0.820416391f, 0.976311445f}},
    {8,
     true,
     {0.0771150813f, 0.482070625f, 0.796820462f, 0.941251457f},
     {0.265968531f, 0.665104151f, 0.88410151f, 0.982005417f}},
    {10,
     true,
     {0.0514576174f, 0.35978657f, 0.672547579f, 0.85908848f, 0.954020977f},
     {0.186219066f, 0.529951394f, 0.781025767f, 0.91418159f, 0.985475004f}},
    {12,
     true,
     {0.0366815031f, 0.274631768f, 0.561098993f, 0.769741833f, 0.89226079f, 0.962094545f},
     {0.136547625f, 0.423138618f, 0.677540064f, 0.839889646f, 0.931541979f, 0.987816393f}},
    {4, false, {0.0798664242f, 0.545353651f}, {0.283829331f, 0.834411919f}},
    {6, false, {0.0602973923f, 0.412590712f, 0.772715628f}, {0.21597144f, 0.604358613f, 0.92388612f}},
    {8,
     false,
     {0.0358327888f, 0.272040129f, 0.572057188f, 0.827124774f},
     {0.13409014f, 0.42432487f, 0.706292152f, 0.941503108f}},
    {10,
     false,
     {0.0236683134f, 0.189894766f, 0.431573182f, 0.663202047f, 0.860015571f},
     {0.0905655622f, 0.307857573f, 0.55167824f, 0.765214682f, 0.952477276f}},
    {12,
     false,
     {0.0167746674f, 0.139021486f, 0.332501113f, 0.537661076f, 0.721418381f, 0.882185817f},
     {0.0650131926f, 0.230941296f, 0.436494231f, 0.632960975f, 0.803780854f, 0.959968746f}},
};

// The reference leads into a constant table, so the spans that the constructor makes from it stay
// valid. An order that is not listed throws before a filter exists.
const THalfBandDesign& DesignFor(int order, bool steep)
{
    for (const THalfBandDesign& design : HalfBandDesigns)
        if (design.Order == order && design.Steep == steep)
            return design;
    throw std::invalid_argument("There is no half-band filter of that order.");
}

} // namespace

float TAllPass::Process(float input)
{
    // With a coefficient of 0.5, the input 1, 0, 0 gives 0.5, 0 and (0 - 0.5) * 0.5 + 1 = 0.75,
    // leaving the tiny bias aside.
    const float output = (input - fOut2 + AllPassBias) * fCoefficient + fIn2;
    // The older value moves first; otherwise the new input would land in both places.
    fIn2 = fIn1;
    fIn1 = input;
    fOut2 = fOut1;
    fOut1 = output;
    return output;
}

void TAllPass::ProcessBlock(std::span<float> signal)
{
    // A copy can stay in registers.
    TAllPass section = *this;
    for (float& value : signal)
        value = section.Process(value);
    *this = section;
}

TAllPassFilterCascade::TAllPassFilterCascade(std::span<const float> coefficients)
    : fSections(coefficients.begin(), coefficients.end())
{}

float TAllPassFilterCascade::Process(float input)
{
    for (TAllPass& section : fSections)
        input = section.Process(input);
    return input;
}

void TAllPassFilterCascade::ProcessBlock(std::span<float> signal)
{
    // At order 4 one section per branch remains, and at order 2 none, so the signal passes
    // unchanged. The constructor's rule of at least one coefficient keeps subspan(1) in range.
    for (TAllPass& section : std::span(fSections).subspan(1))
        section.ProcessBlock(signal);
}

THalfBandFilter::THalfBandFilter(int order, bool steep)
    : fFilterA(std::span(DesignFor(order, steep).A).first(order / 2)),
      fFilterB(std::span(DesignFor(order, steep).B).first(order / 2))
{}

float THalfBandFilter::Process(float input)
{
    // Branch B is heard one value late. A steady 1 settles to 1 in both branches and averages to
    // 1, while a signal that alternates between 1 and -1 cancels, because the late branch then has
    // the opposite sign.
    const float output = (fFilterA.Process(input) + fOldOut) * 0.5f;
    fOldOut = fFilterB.Process(input);
    return output;
}

void THalfBandFilter::ProcessBlock(std::span<float> signal)
{
    fFilterA.ProcessBlock(signal);
    fFilterB.ProcessBlock(signal);
}

} // namespace kestu::engine

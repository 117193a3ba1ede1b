/*
 * Doubles the rate by putting a zero after each value and halves it by keeping the first of each
 * pair, with the filter's block form run over the doubled signal.
 */
#include "engine/effects/ModSamplers.h"

namespace kestu::engine {

void TModUpSample2x::Process(std::span<const float> in, std::span<float> doubled)
{
    for (std::size_t i = 0; i < in.size(); ++i) {
        doubled[2 * i] = in[i];
        doubled[2 * i + 1] = 0;
    }
    fFilter.ProcessBlock(doubled);
}

void TModDownSample2x::Process(std::span<float> doubled, std::span<float> out)
{
    fFilter.ProcessBlock(doubled);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = doubled[2 * i];
}

} // namespace kestu::engine

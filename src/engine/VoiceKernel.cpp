/*
 * Mixes a voice into two outputs with SSE2, adding to what they already hold. The entry functions
 * pick a reader that supplies four stereo frames at a time, MixFrom decides whether the balance
 * matrix is needed, and MixQuads applies envelope and gains. These choices are template arguments
 * settled once per block, so the loop does not repeat them. Loads and stores accept unaligned
 * addresses, but a partial last quad would be read and written whole.
 */
#include "engine/VoiceKernel.h"

#include "engine/PitchStepTable.h"

#include <emmintrin.h>

namespace kestu::engine {
namespace {

/// Four frames. Arithmetic operators on __m128 work lane by lane.
struct TQuad {
    __m128 Left;
    __m128 Right;
};

struct THeldReader {
    TQuad Next() const { return Frames; }

    TQuad Frames;
};

/// At its own pitch and on a whole frame, the head reads the sample as it is.
class TPlainReader {
public:
    explicit TPlainReader(const TMovingHead& head)
        : fLeft(head.Left + (head.Travel >> HeadFractionBits)), fRight(head.Right + (head.Travel >> HeadFractionBits))
    {}

    TQuad Next()
    {
        const TQuad frames{_mm_loadu_ps(fLeft), _mm_loadu_ps(fRight)};
        fLeft += KernelWidth;
        fRight += KernelWidth;
        return frames;
    }

private:
    const float* fLeft;
    const float* fRight;
};

// Keeps the head's position in two forms: fTravel yields the addresses, and the lanes of
// fFractions yield the weights. Next moves both on by four steps, and they must stay in agreement.
template <bool Reversed>
class TInterpolatingReader {
public:
    explicit TInterpolatingReader(const TMovingHead& head)
        : fLeft(head.Left), fRight(head.Right), fTravel(head.Travel), fStep(head.Step),
          fFractionStep(_mm_set1_epi32(4 * head.Step))
    {
        // Lane n starts n steps ahead. Travel 5000 and step 3000 give 904, 3904, 6904 and 9904,
        // which the mask in Next reduces to 904, 1856, 760 and 1712.
        const auto fraction = static_cast<int>(head.Travel % HeadUnitsPerFrame);
        fFractions = _mm_setr_epi32(fraction, fraction + head.Step, fraction + 2 * head.Step, fraction + 3 * head.Step);
    }

    TQuad Next()
    {
        // A braced list is evaluated from left to right, so the four calls advance fTravel in
        // frame order; the arguments of a function call would have no such guarantee.
        const TPairs pairs{NextPair(), NextPair(), NextPair(), NextPair()};
        // The lanes may wrap around at 32 bits without harm, because the mask keeps the low 11
        // bits and those survive the wrap.
        const __m128i fractions = _mm_and_si128(fFractions, _mm_set1_epi32(HeadUnitsPerFrame - 1));
        fFractions = _mm_add_epi32(fFractions, fFractionStep);
        const __m128 weight = _mm_cvtepi32_ps(fractions) * (1.0f / HeadUnitsPerFrame);
        return {Interpolate(fLeft, pairs, weight), Interpolate(fRight, pairs, weight)};
    }

private:
    /// Where each of four frames finds its two neighbouring values, which one load fetches together.
    using TPairs = std::ptrdiff_t[KernelWidth];

    std::ptrdiff_t NextPair()
    {
        const auto frames = static_cast<std::ptrdiff_t>(fTravel >> HeadFractionBits);
        fTravel += fStep;
        // A load fetches ascending addresses, so a reversed pair starts at its farther frame.
        // After 2.25 frames backwards the pair is -3 and -2, and Interpolate swaps their roles to
        // weigh -2 by 0.75 and -3 by 0.25.
        return Reversed ? -frames - 1 : frames;
    }

    static __m128 LoadPairs(const float* first, const float* second)
    {
        // Fills the low half from the first pair; the next line fills the high half from the
        // second.
        const __m128 low = _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(first)));
        return _mm_loadh_pi(low, reinterpret_cast<const __m64*>(second));
    }

    static __m128 Interpolate(const float* channel, const TPairs& pairs, __m128 weight)
    {
        const __m128 early = LoadPairs(channel + pairs[0], channel + pairs[1]);
        const __m128 late = LoadPairs(channel + pairs[2], channel + pairs[3]);
        // Sorts the four pairs into lanes: lower takes the first value of each pair and upper the
        // second, both in frame order.
        const __m128 lower = _mm_shuffle_ps(early, late, _MM_SHUFFLE(2, 0, 2, 0));
        const __m128 upper = _mm_shuffle_ps(early, late, _MM_SHUFFLE(3, 1, 3, 1));
        return (1.0f - weight) * (Reversed ? upper : lower) + weight * (Reversed ? lower : upper);
    }

    const float* fLeft;
    const float* fRight;
    std::uint64_t fTravel;
    std::uint64_t fStep;
    __m128i fFractions;
    __m128i fFractionStep;
};

void AddQuad(float* out, __m128 values)
{
    _mm_storeu_ps(out, _mm_loadu_ps(out) + values);
}

// Gains and block come by value, so that the compiler knows that writing the output cannot change them.
template <bool Balanced, typename TReader>
void MixQuads(TReader reader, const TVoiceGains gains, const TVoiceBlock block)
{
    for (std::size_t i = 0; i < block.Frames; i += KernelWidth) {
        const TQuad frames = reader.Next();
        const __m128 envelope = _mm_loadu_ps(block.Envelope + i);
        // Float products depend on their grouping, so reordering these factors could change the
        // last bits and break the match with the per-frame path.
        const __m128 left = frames.Left * envelope * gains.Overall * gains.LevelLeft * gains.Normalise;
        const __m128 right = frames.Right * envelope * gains.Overall * gains.LevelRight * gains.Normalise;
        // Both channels are computed before either is written, since with a balance matrix each
        // output draws on both.
        AddQuad(block.Left + i, Balanced ? left * gains.Mix.Mix1_1 + right * gains.Mix.Mix1_2 : left);
        AddQuad(block.Right + i, Balanced ? left * gains.Mix.Mix2_1 + right * gains.Mix.Mix2_2 : right);
    }
}

template <typename TReader>
void MixFrom(TReader reader, const TVoiceGains& gains, const TVoiceBlock& block)
{
    // The default matrix takes the shorter path, where each channel goes straight to its own
    // output.
    if (gains.Mix == TBalanceMatrix{})
        MixQuads<false>(reader, gains, block);
    else
        MixQuads<true>(reader, gains, block);
}

} // namespace

void MixMovingHead(const TMovingHead& head, const TVoiceGains& gains, const TVoiceBlock& block)
{
    // Direction is tested first because TPlainReader walks forwards only. Its own case needs whole
    // frames throughout, where every interpolation weight would be 0.
    if (head.Reversed)
        MixFrom(TInterpolatingReader<true>(head), gains, block);
    else if (head.Step == HeadUnitsPerFrame && head.Travel % HeadUnitsPerFrame == 0)
        MixFrom(TPlainReader(head), gains, block);
    else
        MixFrom(TInterpolatingReader<false>(head), gains, block);
}

void MixHeldFrame(TStereoFrame frame, const TVoiceGains& gains, const TVoiceBlock& block)
{
    MixFrom(THeldReader{{_mm_set1_ps(frame.Left), _mm_set1_ps(frame.Right)}}, gains, block);
}

} // namespace kestu::engine

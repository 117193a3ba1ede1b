#pragma once

#include "shared/Relaxed.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace kestu::engine {

/// An insert effect with two parameters on the scale 0..1.
///
/// Values, names and display texts may be read from any thread; setting and processing are for one
/// thread at a time, which the effect module sees to. Neither allocates.
class TAbFxBase {
public:
    static constexpr int ParCount = 2;

    virtual ~TAbFxBase() = default;

    /// 0 for an index without a parameter.
    float GetParameter(int index) const;
    /// Holds the value to 0..1. An index without a parameter is ignored.
    void SetParameter(int index, float value);
    virtual std::string GetParName(int index) const;
    virtual std::string GetParDisplay(int index) const;

    virtual void UpdateSampleRate(float /*sampleRate*/) {}
    /// Works in place on two channels of one length.
    virtual void Process(std::span<float> left, std::span<float> right) = 0;

protected:
    /// Recomputes the working values after a parameter was stored.
    virtual void ParameterChanged(int /*index*/) {}
    /// One of two texts by parameter index; none for another index.
    static std::string TextFor(int index, std::string_view first, std::string_view second);

private:
    std::array<shared::TRelaxed<float>, ParCount> fParValues{};
};

/// Leaves the sound alone.
class TAbFxNone final : public TAbFxBase {
public:
    std::string GetParName(int /*index*/) const override { return {}; }
    void Process(std::span<float> /*left*/, std::span<float> /*right*/) override {}
};

} // namespace kestu::engine

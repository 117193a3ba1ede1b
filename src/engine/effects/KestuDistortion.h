#pragma once

#include "engine/effects/AbFxBase.h"

namespace kestu::engine {

/// Reduces the bit depth, then bends the signal towards its square root.
class TKestuDistortion final : public TAbFxBase {
public:
    TKestuDistortion();

    std::string GetParName(int index) const override { return TextFor(index, "Shape Amount", "Bit Depth"); }
    std::string GetParDisplay(int /*index*/) const override { return {}; }
    void Process(std::span<float> left, std::span<float> right) override;

private:
    void ParameterChanged(int index) override;

    float fMultFactor = 1;
};

} // namespace kestu::engine

#pragma once

#include "engine/effects/AbFxBase.h"

namespace kestu::engine {

/// Boosts, clips at full scale and sets the volume. It is silent until its output is raised.
class TKestuHardClipper final : public TAbFxBase {
public:
    std::string GetParName(int index) const override { return TextFor(index, "Input", "Output"); }
    std::string GetParDisplay(int index) const override;
    void Process(std::span<float> left, std::span<float> right) override;

private:
    void ParameterChanged(int index) override;

    shared::TRelaxed<float> fBoost{0.0f};
    shared::TRelaxed<float> fVolume{0.0f};
};

} // namespace kestu::engine

#pragma once

#include "engine/effects/AbFxBase.h"
#include "shared/Relaxed.h"

#include <array>
#include <cstddef>
#include <memory>
#include <mutex>
#include <span>
#include <string_view>

namespace kestu::shared {
class TAutoFile;
}

namespace kestu::engine {

/// A pad's insert effect. It owns one of each kind, and each keeps its parameters and its filter
/// histories while another is selected. Any thread may call; reading takes no lock. Setting a
/// parameter and processing share a lock, which the audio thread only tries (see Hold).
class TKestuFxModule {
public:
    explicit TKestuFxModule(float sampleRate);

    /// "None", "Distortion", "Lp", "Hp", "RingMod", "H Clip", or "Vst", which older kits may hold:
    /// it leaves the sound alone and the earlier effect's parameters in reach.
    std::string_view FxType() const;
    /// Any other name selects "None".
    void SetFxType(std::string_view name);
    /// The selected effect, for its parameters' values, names and display texts.
    const TAbFxBase& FxBase() const { return *fEffects[fSelected]; }
    /// Sets a parameter of the selected effect.
    void SetParameter(int index, float value);

    /// The lock that setting a parameter and processing share. Other threads wait for it; the audio
    /// thread only tries it (an empty hold is one that it did not get).
    using THold = std::unique_lock<std::mutex>;
    THold Hold() { return THold(fLock); }
    THold TryHold() { return THold(fLock, std::try_to_lock); }
    void SetParameter(int index, float value, const THold& held);
    /// Takes the type of another module and the parameters of its selected effect.
    void Assign(const TKestuFxModule& source);
    /// Each takes the other's type and the parameters of its selected effect. Does not allocate.
    void Exchange(TKestuFxModule& other);

    void UpdateSampleRate(float sampleRate);
    /// Works in place on two channels of any one length. Does not allocate.
    void Process(std::span<float> left, std::span<float> right);
    /// The same, under a hold already taken.
    void Process(std::span<float> left, std::span<float> right, const THold& held);

    void Save(std::string_view root, shared::TAutoFile& af) const;
    void Load(std::string_view root, const shared::TAutoFile& af);

private:
    static constexpr std::size_t EffectCount = 6;

    std::mutex fLock;
    const std::array<std::unique_ptr<TAbFxBase>, EffectCount> fEffects;
    shared::TRelaxed<std::size_t> fType{0};
    shared::TRelaxed<std::size_t> fSelected{0};
};

} // namespace kestu::engine

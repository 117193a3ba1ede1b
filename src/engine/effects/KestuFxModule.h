#pragma once

#include "engine/effects/AbFxBase.h"
#include "shared/Relaxed.h"

#include <array>
#include <atomic>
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
/// histories while another is selected. Any thread may call; reading and processing take no lock.
///
/// Each kind is there twice: the one that is set, which answers for the values and display texts,
/// and the one that plays, which Process brings up to the values set before it works. So an edit
/// that is setting a parameter never keeps the sound from going on with the values of before.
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

    /// The lock of setting a parameter. Other threads wait for it; the audio thread only tries it (an
    /// empty hold is one that it did not get).
    using THold = std::unique_lock<std::mutex>;
    THold Hold() const { return THold(fLock); }
    THold TryHold() const { return THold(fLock, std::try_to_lock); }
    void SetParameter(int index, float value, const THold& held);
    /// Takes the type of another module and the parameters of its selected effect.
    void Assign(const TKestuFxModule& source);
    /// Each takes the other's type and the parameters of its selected effect. Does not allocate.
    void Exchange(TKestuFxModule& other);

    void UpdateSampleRate(float sampleRate);
    /// Works in place on two channels of any one length. One thread at a time (the pad sees to it);
    /// takes no lock and does not allocate.
    void Process(std::span<float> left, std::span<float> right);

    void Save(std::string_view root, shared::TAutoFile& af) const;
    void Load(std::string_view root, const shared::TAutoFile& af);

private:
    static constexpr std::size_t EffectCount = 6;

    using TEffects = std::array<std::unique_ptr<TAbFxBase>, EffectCount>;
    static TEffects MakeEffects(float sampleRate);

    mutable std::mutex fLock;
    const TEffects fEffects;
    /// Process's alone.
    const TEffects fPlaying;
    /// For each kind: set with release order after one of its values changed.
    std::array<std::atomic<bool>, EffectCount> fChanged{};
    shared::TRelaxed<std::size_t> fType{0};
    shared::TRelaxed<std::size_t> fSelected{0};
};

} // namespace kestu::engine

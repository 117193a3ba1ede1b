#pragma once

#include "controls/VstBase.h"

#include <span>

namespace kestu::controls {

/// The sample that a waveform display shows. After writing the fields, mark the display's waveform as expired.
class TSampleProperties {
public:
    /// The markers, in frames. A change fires `OnChanged`.
    int StartPoint() const { return fStartPoint; }
    void SetStartPoint(int frame) { MoveMarker(fStartPoint, frame); }
    int EndPoint() const { return fEndPoint; }
    void SetEndPoint(int frame) { MoveMarker(fEndPoint, frame); }

    /// From `Left` for channel 0, else from `Right`; 0 outside the buffer.
    float GetSampleValue(int channel, int sampleFrame) const;

    bool Loaded = false;
    float SampleRate = 0;
    int SampleFrames = 0;
    int ChannelCount = 1;
    /// Borrowed: clear `Loaded` before the buffers go.
    std::span<const float> Left, Right;
    bool IsReversed = false;
    bool IsInverted = false;

    /// The display's own.
    TNotifyEvent OnChanged;

private:
    void MoveMarker(int& marker, int frame);

    int fStartPoint = 0;
    int fEndPoint = 0;
};

enum TAmpEnvShape { asAttackHoldDecay = 1, asAttackDecaySustainRelease = 2 };

/// The amplitude envelope as knob values of 0..1.
struct TAmpEnvProperties {
    bool IsOn = false;
    TAmpEnvShape EnvType = asAttackHoldDecay;
    float Attack = 0;
    float Hold = 1;
    float Decay = 0;
    float Sustain = 1;
    float Release = 0;

    bool operator==(const TAmpEnvProperties&) const = default;
};

/// The pitch envelope: times as shares of the sample's length, levels from -1 to 1.
struct TPitchEnvProperties {
    bool IsOn = false;
    float T1 = 0;
    float L1 = 0;
    float T2 = 0;
    float L2 = 0;

    bool operator==(const TPitchEnvProperties&) const = default;
};

} // namespace kestu::controls

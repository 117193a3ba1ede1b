#include "host/SoundDevice.h"

#include "platform/system/Files.h"

#include <RtAudio.h>

namespace kestu::host {

namespace {

class TRtAudioDevice final : public ISoundDevice {
public:
    /// Raises RtAudioError when that sound system has no output.
    TRtAudioDevice(RtAudio::Api api, unsigned sampleRate, unsigned blockSize, TFillBlock fill)
        : fFill(std::move(fill)), fAudio(api)
    {
        fAudio.showWarnings(false);
        RtAudio::StreamParameters output;
        output.deviceId = fAudio.getDefaultOutputDevice();
        output.nChannels = 2;
        RtAudio::StreamOptions options;
        options.flags = RTAUDIO_NONINTERLEAVED | RTAUDIO_ALSA_USE_DEFAULT;
        options.streamName = "Kestu";
        fAudio.openStream(&output, nullptr, RTAUDIO_FLOAT32, sampleRate, &blockSize, Fill, this, &options);
        fAudio.startStream();
    }

private:
    static int Fill(void* output, void* /*input*/, unsigned frames, double /*time*/, RtAudioStreamStatus, void* self)
    {
        auto* samples = static_cast<float*>(output);
        static_cast<TRtAudioDevice*>(self)->fFill({samples, frames}, {samples + frames, frames});
        return 0;
    }

    TFillBlock fFill;
    RtAudio fAudio;
};

} // namespace

std::unique_ptr<ISoundDevice> StartSoundDevice(int sampleRate, int blockSize, const TFillBlock& fill)
{
    // A desktop's sound server holds the card, so it is asked first.
    for (const RtAudio::Api api : {RtAudio::LINUX_PULSE, RtAudio::LINUX_ALSA}) {
        // Without a card, ALSA would only print a page of complaints.
        if (api == RtAudio::LINUX_ALSA && !platform::DirectoryExists("/dev/snd"))
            continue;
        try {
            return std::make_unique<TRtAudioDevice>(api, sampleRate, blockSize, fill);
        } catch (const RtAudioError&) {
            continue;
        }
    }
    return nullptr;
}

} // namespace kestu::host

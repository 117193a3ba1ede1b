#include "host/SoundDevice.h"

namespace kestu::host {

// On Windows the host renders to files and opens the editor, but drives no device.
std::unique_ptr<ISoundDevice> StartSoundDevice(int /*sampleRate*/, int /*blockSize*/, const TFillBlock& /*fill*/)
{
    return nullptr;
}

} // namespace kestu::host

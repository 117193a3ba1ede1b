/*
 * Plays a file picked for audition: a ".pad" cell is loaded into the preview pad and triggered,
 * while an audio file goes to the audio preview player.
 */
#include "instrument/MasterEffect.h"

#include "audio/AudioIO.h"
#include "platform/system/Paths.h"

namespace kestu::instrument {

void TMasterEffect::TriggerPreview(const std::string& fileName)
{
    if (platform::HasExtension(fileName, ".pad"))
        PreviewCell(fileName);
    // Set only after PreviewCell has compared against it, so a cell picked twice in a row is
    // triggered again without being read again.
    fLastPreview = fileName;
    if (!audio::IsValidAudioFile(fileName))
        return;

    fAudioPreviewPlayer.Stop();
    fAudioPreviewPlayer.SetVolume(PreviewVolume());
    try {
        fAudioPreviewPlayer.Trigger(fileName);
    } catch (const std::exception&) {
        // Someone who browses a folder wants no message for each file that will not play.
    }
}

void TMasterEffect::PreviewCell(const std::string& fileName)
{
    if (fileName != fLastPreview) {
        shared::TAutoFile cell;
        if (cell.LoadFromFile(fileName))
            RefillPad(fPreviewPad, "KestuPadData", cell);
        else
            fPreviewPad.ResetParameters();
    }
    constexpr float PreviewVelocity = 0.75f;
    fPreviewPad.Trigger(PreviewVelocity, 0, false);
}

} // namespace kestu::instrument

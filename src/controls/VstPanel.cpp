/*
 * Loads a panel's layout image and paints it over the background.
 */
#include "controls/VstPanel.h"

#include "platform/graphics/ImageFile.h"
#include "platform/system/Files.h"

namespace kestu::controls {

using namespace platform;

void TCustomVstPanel::SetDesignTime_BackgroundImageFile(std::string fileName)
{
    fDesignTimeImage = FileExists(fileName) ? DecodePng(ReadFileBytes(fileName)) : TBitmap();
    // Moved only after the name has been used for reading; the name of a missing file is kept too.
    fDesignTimeFile = std::move(fileName);
    Invalidate();
}

void TCustomVstPanel::DrawBackground()
{
    if (ShowsBackground())
        Buffer().TransformImage(*fBackground);
    Buffer().TransformImage(fDesignTimeImage);
}

} // namespace kestu::controls

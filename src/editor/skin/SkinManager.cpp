/*
 * Loads the images that a skin's items name and hands them out by item name. LoadSkinImages finds
 * each file under SkinDirectory and leaves a shared bitmap in the item, where GetSkinItemBitmap
 * looks it up, so the folder and the items have to be set before loading.
 */
#include "editor/skin/SkinManager.h"

#include "platform/graphics/ImageFile.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "shared/TextUtils.h"

#include <algorithm>
#include <map>

namespace kestu::editor {

using namespace platform;

TBitmap LoadImageFileToBitmap(std::string_view fileName)
{
    const TBytes file = ReadFileBytes(fileName);
    return HasExtension(fileName, ".png") ? DecodePng(file) : DecodeBmp(file);
}

void TSkinManager::LoadSkinImages()
{
    std::map<std::string, TSharedBitmap> loaded;
    std::string firstError;
    for (TSkinItem& item : fItems) {
        if (!item.UseBitmap)
            continue;
        // The entry exists before the file is read, so a missing or damaged file leaves null in
        // it, and later items with the same file name get that null without a second try.
        const auto [entry, isNew] = loaded.try_emplace(item.BitmapFileName);
        try {
            const auto file = FindStoredPath(JoinPath(SkinDirectory, FromStoredPath(item.BitmapFileName)));
            if (isNew && file)
                entry->second = std::make_shared<const TBitmap>(LoadImageFileToBitmap(*file));
        } catch (const std::exception& error) {
            if (firstError.empty())
                firstError =
                    "The skin image " + shared::QuoteString(item.BitmapFileName) + " cannot be read. " + error.what();
        }
        item.Bitmap = entry->second;
    }
    if (!firstError.empty())
        throw EInvalidGraphic(firstError);
}

TSharedBitmap TSkinManager::GetSkinItemBitmap(std::string_view name) const
{
    const auto found = std::ranges::find(fItems, name, &TSkinItem::Name);
    return found != fItems.end() ? found->Bitmap : nullptr;
}

} // namespace kestu::editor

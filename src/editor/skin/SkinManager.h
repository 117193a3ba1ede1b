#pragma once

#include "platform/graphics/Bitmap.h"

#include <string>
#include <string_view>
#include <vector>

namespace kestu::editor {

/// Reads a PNG file, or with any other extension a BMP file. Raises when it cannot be read or decoded.
platform::TBitmap LoadImageFileToBitmap(std::string_view fileName);

struct TSkinItem {
    std::string Name;
    /// Inside the skin's folder.
    std::string BitmapFileName;
    bool UseBitmap = false;
    /// Controls share it, so it outlives the skin for as long as one shows it.
    platform::TSharedBitmap Bitmap{};
};

/// The images of one skin folder, by name.
class TSkinManager {
public:
    std::string SkinDirectory;

    void Clear() { fItems.clear(); }
    void AddSkinItem(TSkinItem item) { fItems.push_back(std::move(item)); }

    /// Reads each file once. An item whose file is missing has no image; nor has one whose file is damaged, and the
    /// first such error is raised when all the rest are loaded.
    void LoadSkinImages();

    /// Null when no item has exactly this name.
    platform::TSharedBitmap GetSkinItemBitmap(std::string_view name) const;

private:
    std::vector<TSkinItem> fItems;
};

} // namespace kestu::editor

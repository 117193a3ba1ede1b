/*
 * Packs a browser row into bytes and back, and lists a folder as such rows. ToBytes and FromBytes
 * must keep the same field order, as the bytes carry no field names or version.
 */
#include "editor/browser/BrowserNodeData.h"

#include "kitfiles/KitFormat.h"
#include "kitfiles/SamplesFolder.h"
#include "platform/system/ByteStreams.h"
#include "platform/system/Paths.h"
#include "platform/system/Text.h"
#include "shared/FileUtils.h"

#include <set>

namespace kestu::editor {

using namespace platform;

// Each text is stored as a 32-bit length and its characters, and the kind follows. Texts of 5 and
// 8 characters take 5 + 8 + 3 * 4 = 25 bytes.
TBytes TBrowserNodeData::ToBytes() const
{
    TBytes bytes;
    bytes.reserve(Name.size() + Folder.size() + 3 * sizeof(std::uint32_t));
    for (const std::string* text : {&Name, &Folder}) {
        AppendNumber<std::uint32_t>(bytes, static_cast<std::uint32_t>(text->size()));
        AppendChars(bytes, *text);
    }
    AppendNumber<std::int32_t>(bytes, Kind);
    return bytes;
}

TBrowserNodeData TBrowserNodeData::FromBytes(TByteSpan bytes)
{
    TByteReader reader(bytes);
    TBrowserNodeData data;
    for (std::string* text : {&data.Name, &data.Folder})
        *text = reader.ReadChars(reader.Read<std::uint32_t>());
    // Any value other than nkFolder is read as a file, so Kind never holds a number outside the
    // enum.
    data.Kind = reader.Read<std::int32_t>() == nkFolder ? nkFolder : nkFile;
    return data;
}

std::vector<TBrowserNodeData> ListBrowserFolder(const std::string& folder)
{
    shared::TFolderListing listing = shared::ListFolderContents(folder);
    std::vector<std::string> kits, cells, samples;
    for (std::string& name : listing.Files) {
        if (kitfiles::IsAudioFile(name))
            samples.push_back(std::move(name));
        else if (kitfiles::IsCellFile(name))
            cells.push_back(std::move(name));
        else if (kitfiles::IsDrumKitFile(folder + name))
            kits.push_back(std::move(name));
    }

    // Collected before the rows are built, because that step moves the names out of kits and
    // cells. Case is folded on both sides of the comparison, so a different spelling in upper or
    // lower case still matches.
    std::set<std::string> samplesFolders;
    for (const auto* group : {&kits, &cells})
        for (const std::string& name : *group)
            samplesFolders.insert(FoldCase(kitfiles::GetKitSamplesFolder(folder + name)));

    std::vector<TBrowserNodeData> rows;
    // The names were moved out of listing.Files but its size is unchanged, so this leaves room for
    // every row.
    rows.reserve(listing.Folders.size() + listing.Files.size());
    for (const std::string& name : listing.Folders)
        if (std::string path = folder + name + PathSeparator; !samplesFolders.contains(FoldCase(path)))
            rows.push_back({name, std::move(path), nkFolder});
    for (auto* group : {&kits, &cells, &samples})
        for (std::string& name : *group)
            rows.push_back({std::move(name), folder, nkFile});
    return rows;
}

} // namespace kestu::editor

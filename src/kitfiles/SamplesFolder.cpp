/*
 * Gathers the sounds of a kit in a " Samples" folder beside it. TSamplesGathering makes the folder
 * and undoes the work unless it is marked as kept; CollectKitSamples copies each layer's file or
 * encodes its sound from memory, and both ways end in StoreInSamplesFolder. The `written` list
 * names only files that were newly made, so that taking back spares those that were there before.
 */
#include "kitfiles/SamplesFolder.h"

#include "audio/AbSampleClass.h"
#include "audio/WaveWriter.h"
#include "kitfiles/KitFileError.h"
#include "kitfiles/KitFormat.h"
#include "kitfiles/StoredFile.h"
#include "platform/system/Errors.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "platform/system/Text.h"
#include "shared/FileUtils.h"

#include <algorithm>
#include <new>
#include <set>

namespace kestu::kitfiles {

using namespace platform;
using namespace shared;

namespace {

// The sizes are compared first, so the content is read only when they match.
bool FileHolds(const std::string& path, TByteSpan content)
{
    return FileExists(path) && FileSize(path) == content.size() && AsChars(ReadFileBytes(path)) == AsChars(content);
}

std::string CopyIntoSamplesFolder(const std::string& folder, const std::string& source,
                                  std::vector<TPreparedPath>* written)
{
    const std::string name = PlainFileName(ExtractFileNameNoExt(source), "Sample") + ExtractFileExt(source);
    // The sample already lies in the folder. It is not added to `written`, so a failed save does
    // not delete it.
    if (IsSameFile(source, folder + name))
        return folder + name;
    try {
        return StoreInSamplesFolder(folder, name, ReadFileBytes(source), written);
    } catch (const EFileError& error) {
        throw EKitFileError("Unable to copy file. (" + std::string(error.what()) + ")");
    }
}

std::optional<std::string> WriteIntoSamplesFolder(const std::string& folder, const TLayerRecord& layer,
                                                  std::vector<TPreparedPath>* written)
{
    // No sound to write, which CollectKitSamples reports as an incomplete kit.
    if (!layer.SampleClass || !layer.SampleClass->IsValid())
        return std::nullopt;
    const auto wave = audio::EncodeAudioFile(layer.SampleClass->SaveInfo());
    // A valid sample that cannot be encoded is one whose file does not fit in memory, which no layer is to blame for.
    if (!wave)
        throw std::bad_alloc();
    const std::string name = StoredFileName(layer.SampleFile);
    // Only an audio extension is dropped: "Kick.aif" gives "Kick.wav", but "Kick 1.5" keeps its
    // ".5" and gives "Kick 1.5.wav".
    const std::string stem = IsAudioFile(name) ? ExtractFileNameNoExt(name) : name;
    return StoreInSamplesFolder(folder, PlainFileName(stem, "Sample") + ".wav", *wave, written);
}

/// The layers whose file holds their sound. Asked before anything is written: a new file may take the very name that
/// a later layer has lost.
std::set<const TLayerRecord*> LayersWithFiles(const TKestuData& data)
{
    std::set<const TLayerRecord*> layers;
    // An orphaned sample is left out even if a file exists at its path, so its sound is written
    // from memory instead.
    for (const TPadData& pad : data.Pads)
        for (const TLayerRecord& layer : pad.Layers)
            if (FileExists(layer.SampleFile) && !(layer.SampleClass && layer.SampleClass->IsOrphaned()))
                layers.insert(&layer);
    return layers;
}

} // namespace

std::string GetKitSamplesFolder(const std::string& fileName)
{
    // "/Kits/Rock.dkt" gives "/Kits/Rock Samples/".
    return ExtractFilePath(fileName) + ExtractFileNameNoExt(fileName) + " Samples" + PathSeparator;
}

std::string StoreInSamplesFolder(const std::string& folder, const std::string& name, TByteSpan content,
                                 std::vector<TPreparedPath>* written)
{
    std::string target = JoinPath(folder, name);
    // Tries one numbered name after another until one is free or already holds the same bytes.
    // Equal sounds thus share a file, and a different file is never overwritten.
    for (;; target = IncrementFileNameNumber(target, 2)) {
        const auto taken = FindStoredPath(target);
        if (taken && FileHolds(*taken, content))
            return *taken;
        // A shortcut occupies the name too, even where FindStoredPath finds nothing.
        if (!taken && !ShortcutExists(target))
            break;
    }
    // Ready before the file is, so that a failure after the write cannot leave it behind.
    std::optional<TPreparedPath> writing;
    if (written) {
        // With room for one more entry, push_back needs no memory once the file is on disk.
        written->reserve(written->size() + 1);
        writing.emplace(target);
    }
    SaveFile(target, content);
    if (writing)
        written->push_back(std::move(*writing));
    return target;
}

bool CollectKitSamples(const std::string& folder, TKestuData& data, bool relink, std::vector<TPreparedPath>* written)
{
    // CopyIntoSamplesFolder joins folder and name directly, so the separator must be there.
    const std::string into = IncludeTrailingSeparator(folder);
    const auto withFiles = LayersWithFiles(data);
    bool complete = true;
    for (TPadData& pad : data.Pads) {
        if (relink)
            pad.SampleDataEmbeded = false;
        for (TLayerRecord& layer : pad.Layers) {
            // A missing sample is passed over without making the kit incomplete. If its file has
            // returned, the layer is gathered like the others.
            if (!pad.DataIsValid || !layer.DataIsValid || (layer.SampleIsMissing && !withFiles.contains(&layer)))
                continue;
            // An existing file is copied as it is, in preference to encoding the sound again.
            const std::optional<std::string> target = withFiles.contains(&layer)
                                                          ? CopyIntoSamplesFolder(into, layer.SampleFile, written)
                                                          : WriteIntoSamplesFolder(into, layer, written);
            // The loop goes on, so the remaining layers are still gathered.
            if (!target)
                complete = false;
            else if (relink)
                layer.SampleFile = *target;
        }
    }
    return complete;
}

TSamplesGathering::TSamplesGathering(const std::string& fileName) : fFolder(GetKitSamplesFolder(fileName))
{
    // Lists the folders that do not exist yet, innermost first. If only "/Kits" exists,
    // "/Kits/New/Rock.dkt" lists "/Kits/New/Rock Samples" and then "/Kits/New".
    for (std::string folder = ExcludeTrailingSeparator(fFolder); !folder.empty() && !DirectoryExists(folder);) {
        fMadeFolders.emplace_back(folder);
        std::string parent = ExtractFileDir(folder);
        // A root is its own parent, and the walk would not end without this.
        if (parent == folder)
            break;
        folder = std::move(parent);
    }
    bool made = false;
    try {
        made = ForceDirectories(fFolder);
    } catch (...) {
        // The destructor does not run for an object whose constructor raises, so folders made so
        // far must be removed here.
        TakeBack();
        throw;
    }
    if (!made) {
        TakeBack();
        throw EKitFileError("Unable to create directory for samples.");
    }
}

TSamplesGathering::~TSamplesGathering()
{
    if (!fKept)
        TakeBack();
}

void TSamplesGathering::TakeBack() noexcept
{
    // Files go before folders, and inner folders before outer ones, because only empty folders are
    // removed.
    for (const TPreparedPath& file : fWritten)
        file.RemoveFile();
    // Each was missing before the save; one that something else has filled since stays.
    for (const TPreparedPath& folder : fMadeFolders)
        folder.RemoveEmptyFolder();
}

} // namespace kestu::kitfiles

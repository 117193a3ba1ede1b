#include "kitfiles/SamplesFolder.h"

#include "audio/AbSampleClass.h"
#include "audio/WaveWriter.h"
#include "kitfiles/ContainerKit.h"
#include "kitfiles/KitFileError.h"
#include "kitfiles/KitReader.h"
#include "kitfiles/SfzParser.h"
#include "kitfiles/StoredFile.h"
#include "kitfiles/XmlKit.h"
#include "platform/system/Errors.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "platform/system/Text.h"
#include "shared/FileFinder.h"
#include "shared/FileUtils.h"

#include <algorithm>
#include <set>

namespace kestu::kitfiles {

using namespace platform;
using namespace shared;

namespace {

bool FileHolds(const std::string& path, TByteSpan content)
{
    return FileExists(path) && FileSize(path) == content.size() && AsChars(ReadFileBytes(path)) == AsChars(content);
}

std::string CopyIntoSamplesFolder(const std::string& folder, const std::string& source,
                                  std::vector<std::string>* written)
{
    const std::string name = PlainFileName(ExtractFileNameNoExt(source), "Sample") + ExtractFileExt(source);
    if (IsSameFile(source, folder + name))
        return folder + name;
    try {
        return StoreInSamplesFolder(folder, name, ReadFileBytes(source), written);
    } catch (const EFileError& error) {
        throw EKitFileError("Unable to copy file. (" + std::string(error.what()) + ")");
    }
}

std::optional<std::string> WriteIntoSamplesFolder(const std::string& folder, const TLayerRecord& layer,
                                                  std::vector<std::string>* written)
{
    if (!layer.SampleClass || !layer.SampleClass->IsValid())
        return std::nullopt;
    const auto wave = audio::EncodeAudioFile(layer.SampleClass->SaveInfo());
    if (!wave)
        return std::nullopt;
    const std::string name = StoredFileName(layer.SampleFile);
    const std::string stem = IsAudioFile(name) ? ExtractFileNameNoExt(name) : name;
    return StoreInSamplesFolder(folder, PlainFileName(stem, "Sample") + ".wav", *wave, written);
}

void ListSamplesOfCell(const std::string& fileName, std::vector<std::string>& files)
{
    TKestuData data;
    data.Pads[0] = GetCellFileType(fileName) == cfXml ? LoadCellXml(fileName)
                                                      : ReadPadFromAutoFile(LoadCellAutoFile(fileName), CellKeyPrefix);
    ListKitSampleFiles(data, files);
}

/// Also lists the regions that an import has no room for. False when a directive may bring in other names.
bool ListSamplesOfSfz(const std::string& fileName, std::vector<std::string>& files)
{
    TSfzParser parser;
    parser.OnOpcode = [&](std::string_view name, std::string_view value) {
        if (SameText(name, "sample"))
            files.emplace_back(value);
    };
    parser.Parse(fileName);
    const std::string text = ReadTextFile(fileName);
    return text.find("#include") == std::string::npos && text.find("#define") == std::string::npos;
}

/// False for a file that may use samples we know nothing of: another product's kit, which we read in part at best,
/// or a host's project.
bool ListSamplesOfKit(const std::string& fileName, std::vector<std::string>& files)
{
    const TDrumKitFormat format = GetDrumKitFileType(fileName);
    if (format == dfSFZ)
        return ListSamplesOfSfz(fileName, files);
    if (format != dfKestu && format != dfKestuHR)
        return format == dfUnknown && (IsAudioFile(fileName) || HasExtension(fileName, ".txt"));
    ListKitSampleFiles(ReadDrumKit(fileName, format), files);
    return true;
}

/// The Battery kit "Funk.kit" keeps its samples in "Funk/Funk samples": on Windows, the folder of "Funk/Funk.dkt".
bool SharesFolderWithBatteryKit(const std::string& fileName)
{
    const std::string parent = ExtractFileDir(fileName);
    return FoldCase(ExtractFileName(parent)) == FoldCase(ExtractFileNameNoExt(fileName)) &&
           FindStoredFile(parent + ".kit");
}

/// The layers whose file holds their sound. Asked before anything is written: a new file may take the very name that
/// a later layer has lost.
std::set<const TLayerRecord*> LayersWithFiles(const TKestuData& data)
{
    std::set<const TLayerRecord*> layers;
    for (const TPadData& pad : data.Pads)
        for (const TLayerRecord& layer : pad.Layers)
            if (FileExists(layer.SampleFile) && !(layer.SampleClass && layer.SampleClass->IsOrphaned()))
                layers.insert(&layer);
    return layers;
}

/// The samples of every kit and cell that shares the samples folder of `fileName`; nothing when that is uncertain.
std::optional<std::vector<std::string>> ListSamplesOfNamesakes(const std::string& fileName)
{
    const std::string parent = ExtractFilePath(fileName);
    const std::string stem = FoldCase(ExtractFileNameNoExt(fileName));
    std::vector<std::string> files;
    try {
        for (const TFolderEntry& entry : ListFolder(parent.empty() ? "." : parent)) {
            if (entry.IsFolder || FoldCase(ExtractFileNameNoExt(entry.Name)) != stem)
                continue;
            if (IsCellFile(entry.Name))
                ListSamplesOfCell(parent + entry.Name, files);
            else if (!ListSamplesOfKit(parent + entry.Name, files))
                return std::nullopt;
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return files;
}

/// Whether a path names one of the files, however it is spelt.
class TFileSet {
public:
    explicit TFileSet(const std::vector<std::string>& files)
    {
        for (const std::string& file : files) {
            fPaths.insert(FoldCase(file));
            if (const auto identity = FileIdentity(file))
                fIdentities.insert(*identity);
        }
    }

    bool Contains(const std::string& path) const
    {
        const auto identity = FileIdentity(path);
        return fPaths.contains(FoldCase(path)) || (identity && fIdentities.contains(*identity));
    }

private:
    std::set<std::string> fPaths;
    std::set<TFileIdentity> fIdentities;
};

bool LiesIn(const std::string& file, const std::string& folder)
{
    return IsSameFile(ExtractFileDir(file), folder);
}

} // namespace

std::string GetKitSamplesFolder(const std::string& fileName)
{
    return ExtractFilePath(fileName) + ExtractFileNameNoExt(fileName) + " Samples" + PathSeparator;
}

std::string StoreInSamplesFolder(const std::string& folder, const std::string& name, TByteSpan content,
                                 std::vector<std::string>* written)
{
    std::string target = JoinPath(folder, name);
    while (const auto taken = FindStoredPath(target)) {
        if (FileHolds(*taken, content))
            return *taken;
        target = IncrementFileNameNumber(target, 2);
    }
    SaveFile(target, content);
    if (written)
        written->push_back(target);
    return target;
}

bool CollectKitSamples(const std::string& folder, TKestuData& data, bool relink, std::vector<std::string>* written)
{
    const std::string into = IncludeTrailingSeparator(folder);
    const auto withFiles = LayersWithFiles(data);
    bool complete = true;
    for (TPadData& pad : data.Pads) {
        if (relink)
            pad.SampleDataEmbeded = false;
        for (TLayerRecord& layer : pad.Layers) {
            if (!pad.DataIsValid || !layer.DataIsValid || (layer.SampleIsMissing && !withFiles.contains(&layer)))
                continue;
            const std::optional<std::string> target = withFiles.contains(&layer)
                                                          ? CopyIntoSamplesFolder(into, layer.SampleFile, written)
                                                          : WriteIntoSamplesFolder(into, layer, written);
            if (!target)
                complete = false;
            else if (relink)
                layer.SampleFile = *target;
        }
    }
    return complete;
}

void ListKitSampleFiles(const TKestuData& data, std::vector<std::string>& files)
{
    for (const TPadData& pad : data.Pads)
        for (const TLayerRecord& layer : pad.Layers)
            if (pad.DataIsValid && layer.DataIsValid)
                files.push_back(layer.SampleFile);
}

std::vector<std::string> ListOwnSamples(const std::string& fileName)
{
    std::vector<std::string> stored;
    try {
        if (!FileExists(fileName))
            return {};
        if (const TDrumKitFormat format = GetDrumKitFileType(fileName); format == dfKestu || format == dfKestuHR)
            ListKitSampleFiles(ReadDrumKit(fileName, format), stored);
        else if (GetCellFileType(fileName) != cfNotACell)
            ListSamplesOfCell(fileName, stored);
    } catch (const std::exception&) {
        return {};
    }

    const std::string folder = GetKitSamplesFolder(fileName);
    std::vector<std::string> files;
    for (const std::string& path : stored)
        if (const auto file = FindStoredFile(TFileFinder::WhereNamed(path, ExtractFilePath(fileName)));
            file && LiesIn(*file, folder))
            files.push_back(*file);
    return files;
}

void DeleteUnusedSamples(const std::string& fileName, const std::vector<std::string>& replaced,
                         std::vector<std::string> filesInUse)
{
    const std::string folder = GetKitSamplesFolder(fileName);
    if (replaced.empty() || IsLink(folder) || SharesFolderWithBatteryKit(fileName))
        return;
    const auto referred = ListSamplesOfNamesakes(fileName);
    if (!referred)
        return;
    // Whatever folder a kit names, the search for a missing sample also tries the bare name in this one.
    for (const std::string& file : *referred)
        filesInUse.push_back(folder + StoredFileName(file));

    const TFileSet inUse(filesInUse);
    for (const std::string& file : replaced)
        if (!inUse.Contains(file) && FileExists(file) && !IsLink(file) && LiesIn(file, folder))
            RemoveFile(file);
}

TSamplesGathering::TSamplesGathering(const std::string& fileName) : fFolder(GetKitSamplesFolder(fileName))
{
    for (std::string folder = ExcludeTrailingSeparator(fFolder); !folder.empty() && !DirectoryExists(folder);) {
        fMadeFolders.push_back(folder);
        std::string parent = ExtractFileDir(folder);
        if (parent == folder)
            break;
        folder = std::move(parent);
    }
    if (!ForceDirectories(fFolder)) {
        TakeBack();
        throw EKitFileError("Unable to create directory for samples.");
    }
}

TSamplesGathering::~TSamplesGathering()
{
    if (!fKept)
        TakeBack();
}

void TSamplesGathering::TakeBack()
{
    for (const std::string& file : fWritten)
        RemoveFile(file);
    // Each was missing before the save; one that something else has filled since stays.
    for (const std::string& folder : fMadeFolders)
        RemoveEmptyFolder(folder);
}

} // namespace kestu::kitfiles

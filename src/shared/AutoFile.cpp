/*
 * Keeps named values in memory and turns them into one run of bytes and back. The bytes are the
 * magic text, then runs of a length and its content: the document's name, a name and a value for
 * each item, and an end marker in place of the next name. Items stay in the order of their first
 * adding, while a map from the upper-case name to the place in that list serves the lookups. Store
 * does the adding for the typed setters and for loading alike, so a loaded item replaces an older
 * one of the same name.
 */
#include "shared/AutoFile.h"

#include "platform/system/ByteStreams.h"
#include "platform/system/Files.h"
#include "platform/system/Numbers.h"
#include "platform/system/Text.h"

#include <climits>
#include <cstring>

namespace kestu::shared {

using namespace platform;

namespace {

constexpr std::string_view Magic = "AutoFileData";
constexpr std::int32_t EndMarker = -1;

void AppendRun(TBytes& stream, std::string_view run)
{
    // The length is a signed 32-bit number, so a larger size would turn negative and read back as
    // an empty run. A run of 3 characters takes 7 bytes.
    if (run.size() > INT32_MAX)
        throw std::length_error("A value is too large to be saved.");
    AppendNumber<std::int32_t>(stream, static_cast<std::int32_t>(run.size()));
    AppendChars(stream, run);
}

/// Reads the runs of a document, each a length and that many bytes.
class TRunReader {
public:
    explicit TRunReader(TByteSpan bytes) : fReader(bytes) {}

    bool IsCutShort() const { return fCutShort; }

    /// Whether the runs ended as a writer ends them: one end marker, the only length below 0, and nothing after it.
    bool EndsAsWritten() const
    {
        // A negative length inside an item reads as an empty run and does not stop the reading, so
        // the count of negatives is what gives it away here.
        return !fCutShort && fLength == EndMarker && fNegatives == 1 && fReader.Remaining() == 0;
    }

    /// Empty for a length below 1. A length that is cut short keeps the rest of the one before it, which decides
    /// whether a damaged document holds on to what was read. Raises EReadError when the bytes are not all there.
    std::string_view Next()
    {
        // With no bytes left, the old length stands. After a value of 5 bytes, the next call asks
        // for 5 more and raises; after an empty value it asks for 0 and gives an empty name, which
        // ends the loop in Read without an error. The flag records the difference from a proper
        // end.
        const TByteSpan field = fReader.ReadBytes(std::min(sizeof fLength, fReader.Remaining()));
        std::memcpy(&fLength, field.data(), field.size());
        fCutShort |= field.size() < sizeof fLength;
        fNegatives += fLength < 0 ? 1 : 0;
        return fReader.ReadChars(static_cast<std::uint64_t>(std::max(fLength, 0)));
    }

private:
    TByteReader fReader;
    std::int32_t fLength = 0;
    int fNegatives = 0;
    bool fCutShort = false;
};

} // namespace

void TAutoFile::Clear()
{
    // DataName is not reset, so after a failed load it can be the name that the damaged document
    // gave.
    fItems.clear();
    fPlaceByKey.clear();
}

const std::string* TAutoFile::Find(std::string_view name) const
{
    // Store decodes a name before it makes the key, so the plain name is looked up here without
    // encoding. The pointer that is returned points into the item list and holds only until the
    // next Store or Clear.
    const auto found = fPlaceByKey.find(UpperCase(name));
    return found != fPlaceByKey.end() ? &fItems[found->second].Data : nullptr;
}

void TAutoFile::Store(std::string storedName, std::string data)
{
    // The key must be made before the name is moved into the item.
    std::string key = UpperCase(DecodeStoredText(storedName));
    TItem item{std::move(storedName), std::move(data)};
    if (const auto found = fPlaceByKey.find(key); found != fPlaceByKey.end()) {
        // The whole item is replaced, so the new spelling of the name is kept along with the new
        // value, in the old place.
        fItems[found->second] = std::move(item);
    } else {
        fItems.push_back(std::move(item));
        // Places stay valid because items are never removed singly: Clear drops the list and the
        // map together. The first item appended gets place 0.
        fPlaceByKey.emplace(std::move(key), fItems.size() - 1);
    }
}

void TAutoFile::AddString(std::string_view name, std::string_view value)
{
    Store(EncodeStoredText(name), EncodeStoredText(value));
}

void TAutoFile::AddInteger(std::string_view name, int value)
{
    AddString(name, std::to_string(value));
}

void TAutoFile::AddBoolean(std::string_view name, bool value)
{
    AddString(name, value ? "True" : "False");
}

void TAutoFile::AddFloat(std::string_view name, float value)
{
    AddString(name, FloatToStr(value));
}

void TAutoFile::AddStream(std::string_view name, TByteSpan bytes)
{
    // The name is encoded but the bytes are stored as they are, so they must be read back with
    // GetStream or GetData; GetString would decode them as text.
    Store(EncodeStoredText(name), std::string(AsChars(bytes)));
}

void TAutoFile::AddData(std::string_view name, const void* data, std::size_t size)
{
    AddStream(name, {static_cast<const std::uint8_t*>(data), size});
}

bool TAutoFile::GetString(std::string_view name, std::string& value) const
{
    const std::string* data = Find(name);
    value = data ? DecodeStoredText(*data) : "";
    return data != nullptr;
}

bool TAutoFile::GetInteger(std::string_view name, int& value) const
{
    const std::string* data = Find(name);
    if (data)
        value = StrToInt(*data);
    return data != nullptr;
}

bool TAutoFile::GetBoolean(std::string_view name, bool& value) const
{
    const std::string* data = Find(name);
    // Other text, such as "1" or "yes", sets the variable to false and still answers true, because
    // the name exists.
    if (data)
        value = SameText(*data, "true");
    return data != nullptr;
}

bool TAutoFile::GetFloat(std::string_view name, float& value) const
{
    const std::string* data = Find(name);
    if (!data)
        return false;
    // A missing name has already returned with the variable untouched; from here on it is
    // overwritten, with 0 when the text does not convert.
    const auto number = TryStrToSingle(*data);
    value = number.value_or(0.0f);
    return number.has_value();
}

bool TAutoFile::GetStream(std::string_view name, TByteSpan& bytes) const
{
    const std::string* data = Find(name);
    bytes = data ? AsBytes(*data) : TByteSpan();
    return data != nullptr;
}

bool TAutoFile::GetData(std::string_view name, void* data, std::size_t size) const
{
    const std::string* stored = Find(name);
    if (stored)
        stored->copy(static_cast<char*>(data), size);
    return stored != nullptr;
}

std::string TAutoFile::StringOr(std::string_view name, std::string_view fallback) const
{
    std::string value;
    // A stored empty text counts as found and wins over the fallback.
    return GetString(name, value) ? value : std::string(fallback);
}

int TAutoFile::IntegerOr(std::string_view name, int fallback) const
{
    const std::string* data = Find(name);
    return data ? TryStrToInt(*data).value_or(fallback) : fallback;
}

bool TAutoFile::BooleanOr(std::string_view name, bool fallback) const
{
    // The parameter is a copy that GetBoolean overwrites only when the name exists, so it serves
    // as both the default and the result.
    GetBoolean(name, fallback);
    return fallback;
}

float TAutoFile::FloatOr(std::string_view name, float fallback) const
{
    // GetFloat writes 0 over its variable when the text does not convert, so the fallback must not
    // be passed to it directly.
    float value = 0;
    return GetFloat(name, value) ? value : fallback;
}

void TAutoFile::SaveToMemoryStream(TBytes& stream) const
{
    // Two lengths' worth of bytes cover the length of DataName and the end marker; each item adds
    // two more for its own runs. An empty document named "AutoFileData" takes 12 + 12 + 8 = 32
    // bytes.
    std::size_t size = Magic.size() + DataName.size() + 2 * sizeof EndMarker;
    for (const TItem& item : fItems)
        size += item.Name.size() + item.Data.size() + 2 * sizeof EndMarker;
    stream.reserve(stream.size() + size);

    AppendChars(stream, Magic);
    AppendRun(stream, DataName);
    for (const TItem& item : fItems) {
        AppendRun(stream, item.Name);
        AppendRun(stream, item.Data);
    }
    AppendNumber<std::int32_t>(stream, EndMarker);
}

void TAutoFile::SaveToFile(std::string_view fileName) const
{
    TBytes stream;
    // The bytes are complete before the file is touched, so a value too large to save raises while
    // the file is still as it was.
    SaveToMemoryStream(stream);
    SaveFile(fileName, stream);
}

bool TAutoFile::HasMagic(TByteSpan stream)
{
    return AsChars(stream).starts_with(Magic);
}

TAutoFile::TReading TAutoFile::Read(TByteSpan stream, bool keepWhatReads)
{
    if (!HasMagic(stream) || stream.size() == Magic.size())
        return TReading::KeptNothing;

    TRunReader runs(stream.subspan(Magic.size()));
    try {
        // This replaces the name even if the items that follow turn out to be damaged.
        DataName = runs.Next();
    } catch (const EReadError&) {
        return TReading::KeptNothing;
    }
    std::size_t kept = 0;
    try {
        // The end marker is below 0 and so reads as an empty name, which stops the loop.
        for (std::string_view name = runs.Next(); !name.empty(); name = runs.Next()) {
            // The value is read before Store is entered, so an item whose value is cut off leaves
            // nothing behind.
            Store(std::string(name), std::string(runs.Next()));
            ++kept;
        }
    } catch (const EReadError&) {
        // Items merged so far may have replaced older ones, which cannot be brought back, so the
        // document is emptied completely, with what it held before the load.
        if (!keepWhatReads)
            Clear();
        return keepWhatReads && kept > 0 ? TReading::KeptSome : TReading::KeptNothing;
    }
    // Settings are read strictly: an early end marker, a length that no writer makes or bytes after the end may stand
    // where items were.
    if (keepWhatReads ? runs.EndsAsWritten() : !runs.IsCutShort())
        return TReading::Whole;
    return kept > 0 ? TReading::KeptSome : TReading::KeptNothing;
}

bool TAutoFile::LoadFromMemoryStream(TByteSpan stream)
{
    return Read(stream, false) == TReading::Whole;
}

TAutoFile::TReading TAutoFile::LoadFromMemoryStreamKeepingWhatReads(TByteSpan stream)
{
    return Read(stream, true);
}

bool TAutoFile::LoadFromFile(std::string_view fileName)
{
    return LoadFromMemoryStream(ReadFileBytes(fileName));
}

std::vector<std::string> TAutoFile::GetItemList() const
{
    std::vector<std::string> lines;
    for (const TItem& item : fItems) {
        lines.push_back(DecodeStoredText(item.Name));
        lines.push_back(" - " + DecodeStoredText(item.Data));
    }
    return lines;
}

} // namespace kestu::shared

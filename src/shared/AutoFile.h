#pragma once

#include "platform/system/Bytes.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace kestu::shared {

/// An ordered set of named values with a binary file form: the document behind options, kits, clipboards and the
/// state that a host saves. Names are compared ignoring the case of A to Z. One thread at a time.
///
/// An add replaces the value of that name in its place, or appends one. A get answers whether the name exists and,
/// unless it says otherwise, leaves its variable alone when it does not.
class TAutoFile {
public:
    /// What a load that keeps what reads made of its bytes.
    enum class TReading {
        Whole,       ///< A whole document.
        KeptSome,    ///< Damaged after one item or more, which were kept.
        KeptNothing, ///< No document, or one damaged before its first item.
    };

    /// Both as they are stored: the name is 8-bit text, the data is text or raw bytes.
    struct TItem {
        std::string Name;
        std::string Data;

        bool operator==(const TItem&) const = default;
    };

    std::string DataName = "AutoFileData";

    const std::vector<TItem>& ItemList() const { return fItems; }
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    void Clear();

    void AddString(std::string_view name, std::string_view value);
    void AddInteger(std::string_view name, int value);
    void AddBoolean(std::string_view name, bool value);
    void AddFloat(std::string_view name, float value);
    void AddStream(std::string_view name, platform::TByteSpan bytes);
    void AddData(std::string_view name, const void* data, std::size_t size);

    /// Empties `value` when the name is missing.
    bool GetString(std::string_view name, std::string& value) const;

    /// Raises platform::EConvertError when the text is no integer.
    bool GetInteger(std::string_view name, int& value) const;

    /// Only "true", in any letter case, reads as true.
    bool GetBoolean(std::string_view name, bool& value) const;

    /// A text that is no finite number gives 0 and the answer false.
    bool GetFloat(std::string_view name, float& value) const;

    /// Points `bytes` at the stored value, which stays valid until the document changes. Empty when it is missing.
    bool GetStream(std::string_view name, platform::TByteSpan& bytes) const;

    /// Copies at most `size` bytes of the value.
    bool GetData(std::string_view name, void* data, std::size_t size) const;

    /// These give `fallback` when the name is missing or its text does not convert, and never raise.
    std::string StringOr(std::string_view name, std::string_view fallback = {}) const;
    int IntegerOr(std::string_view name, int fallback) const;
    bool BooleanOr(std::string_view name, bool fallback) const;
    float FloatOr(std::string_view name, float fallback) const;

    /// Appends the file form to `stream`.
    void SaveToMemoryStream(platform::TBytes& stream) const;

    /// Raises platform::EFileError, and then leaves an older file as it was.
    void SaveToFile(std::string_view fileName) const;

    /// Merges a document into this one. False when the bytes are no document, which changes nothing, or are cut
    /// short, which empties this one unless they end just after an empty value.
    [[nodiscard]] bool LoadFromMemoryStream(platform::TByteSpan stream);

    /// As LoadFromMemoryStream. Raises platform::EFileError when the file cannot be read.
    [[nodiscard]] bool LoadFromFile(std::string_view fileName);

    /// Merges the items of a document up to where it is damaged, for settings that are better kept in part than
    /// lost. Kits and states take the loads above, which keep a document whole or not at all.
    TReading LoadFromMemoryStreamKeepingWhatReads(platform::TByteSpan stream);

    /// Whether the bytes begin as a document does.
    static bool HasMagic(platform::TByteSpan stream);

    /// Two lines for each item, for diagnosis: its name, then " - " and its value.
    std::vector<std::string> GetItemList() const;

private:
    TReading Read(platform::TByteSpan stream, bool keepWhatReads);
    const std::string* Find(std::string_view name) const;
    void Store(std::string storedName, std::string data);

    std::vector<TItem> fItems;
    std::unordered_map<std::string, std::size_t> fPlaceByKey;
};

} // namespace kestu::shared

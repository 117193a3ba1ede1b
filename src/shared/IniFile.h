#pragma once

#include "platform/system/Bytes.h"

#include <string>

namespace kestu::shared {

/// One line of a section. An empty ident stands for a line that is only a value.
struct TValuePair {
    std::string Ident;
    std::string Value;

    bool operator==(const TValuePair&) const = default;
};

/// An ini text held in memory. Sections and idents compare exactly, and nothing around "=" is trimmed.
class TIniFile {
public:
    void Clear() { fSections.clear(); }
    void DeleteSection(std::string_view section);

    bool Exists(std::string_view section) const;
    bool Exists(std::string_view section, std::string_view ident) const;
    int ValueCount(std::string_view section) const;

    /// Null when there is no such pair.
    const TValuePair* GetValuePair(std::string_view section, int index) const;

    std::string ReadString(std::string_view section, std::string_view ident, std::string_view fallback) const;
    std::string ReadString(std::string_view section, int index, std::string_view fallback) const;

    /// These raise platform::EConvertError when the value is no integer. A float is stored as whole hundredths.
    int ReadInteger(std::string_view section, std::string_view ident, int fallback) const;
    int ReadInteger(std::string_view section, int index, int fallback) const;
    float ReadFloat(std::string_view section, std::string_view ident, float fallback) const;

    /// An empty ident always appends.
    void WriteString(std::string_view section, std::string_view ident, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view ident, int value);
    void WriteFloat(std::string_view section, std::string_view ident, float value);

    /// Loading replaces what the document holds. The file forms raise platform::EFileError.
    void LoadFromStream(platform::TByteSpan stream);
    void LoadFromFile(std::string_view fileName);
    void SaveToStream(platform::TBytes& stream) const;
    void SaveToFile(std::string_view fileName) const;

private:
    struct TSection {
        std::string Name;
        std::vector<TValuePair> Pairs;
    };

    const TSection* FindSection(std::string_view name) const;
    const TValuePair* FindPair(std::string_view section, std::string_view ident) const;

    std::vector<TSection> fSections;
};

} // namespace kestu::shared

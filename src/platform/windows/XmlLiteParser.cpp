#include "platform/system/Backend.h"
#include "platform/windows/Win32.h"

#include <climits>
#include <shlwapi.h>
#include <xmllite.h>

namespace kestu::platform {
namespace {

constexpr IID XmlReaderId = {0x7279FC81, 0x709D, 0x4095, {0xB6, 0x3D, 0x69, 0xFE, 0x4B, 0x0D, 0x90, 0x30}};

std::string NameAt(IXmlReader& reader)
{
    const wchar_t* text = L"";
    UINT length = 0;
    reader.GetQualifiedName(&text, &length);
    return Narrow({text, length});
}

std::string ValueAt(IXmlReader& reader)
{
    const wchar_t* text = L"";
    UINT length = 0;
    reader.GetValue(&text, &length);
    return Narrow({text, length});
}

/// Wine's reader never ends a document that is cut short; no document has more nodes than bytes.
bool ReadNodes(IXmlReader& reader, TXmlBuilder& builder, std::size_t mostNodes)
{
    std::size_t depth = 0;
    XmlNodeType type = XmlNodeType_None;
    HRESULT result = S_OK;
    for (std::size_t count = 0; count <= mostNodes && (result = reader.Read(&type)) == S_OK; ++count) {
        if (type == XmlNodeType_Text || type == XmlNodeType_CDATA || type == XmlNodeType_Whitespace)
            builder.AddText(ValueAt(reader));
        const bool closes = type == XmlNodeType_EndElement || (type == XmlNodeType_Element && reader.IsEmptyElement());
        if (type == XmlNodeType_Element) {
            ++depth;
            builder.OpenElement(NameAt(reader));
            for (HRESULT more = reader.MoveToFirstAttribute(); more == S_OK; more = reader.MoveToNextAttribute())
                builder.AddAttribute(NameAt(reader), ValueAt(reader));
        }
        if (closes) {
            --depth;
            builder.CloseElement();
        }
    }
    return result == S_FALSE && depth == 0;
}

} // namespace

bool ParseXml(std::string_view text, TXmlBuilder& builder)
{
    // Found at run time, because the cross-compiler has no import library for it.
    static const auto createReader = SystemFunction<decltype(CreateXmlReader)>(L"xmllite.dll", "CreateXmlReader");

    TComPtr<IXmlReader> reader;
    if (text.size() > INT_MAX || !createReader || FAILED(createReader(XmlReaderId, reader.PutVoid(), nullptr)))
        return false;
    // A document type may be named. With no resolver set, nothing outside the text is ever read.
    reader->SetProperty(XmlReaderProperty_DtdProcessing, DtdProcessing_Parse);
    reader->SetProperty(XmlReaderProperty_MaxEntityExpansion, 1);
    reader->SetProperty(XmlReaderProperty_MaxElementDepth, 0);

    const TComPtr<IStream> stream(SHCreateMemStream(AsBytes(text).data(), static_cast<UINT>(text.size())));
    return stream && SUCCEEDED(reader->SetInput(stream.Get())) && ReadNodes(*reader.Get(), builder, text.size());
}

} // namespace kestu::platform

/*
 * Parses a whole XML text with Expat and passes elements, attributes and text on to a TXmlBuilder.
 * ParseXml keeps a TExpatRun on its stack as the handlers' context, and the handlers reach the
 * builder through WithBuilder. An exception there or an entity declaration stops the run, which
 * makes ParseXml answer false, as malformed text does.
 */
#include "platform/system/Backend.h"

#include <climits>
#include <expat.h>
#include <memory>

namespace kestu::platform {
namespace {

struct TExpatRun {
    XML_Parser Parser;
    TXmlBuilder& Builder;
    bool Stopped = false;

    void Stop()
    {
        // Expat may still call a handler or two after being stopped, so WithBuilder checks this
        // flag before it touches the builder.
        Stopped = true;
        XML_StopParser(Parser, XML_FALSE);
    }
};

/// No exception may pass through the parser's own frames.
template <typename TAction>
void WithBuilder(void* context, TAction action)
{
    auto& run = *static_cast<TExpatRun*>(context);
    try {
        if (!run.Stopped)
            action(run.Builder);
    } catch (const std::exception&) {
        run.Stop();
    }
}

void OnElementStart(void* context, const char* name, const char** attributes)
{
    WithBuilder(context, [&](TXmlBuilder& builder) {
        builder.OpenElement(name);
        // Names and values alternate up to a null: a="1" b="2" comes as a, 1, b, 2, null.
        for (; *attributes; attributes += 2)
            builder.AddAttribute(attributes[0], attributes[1]);
    });
}

void OnElementEnd(void* context, const char*)
{
    WithBuilder(context, [](TXmlBuilder& builder) { builder.CloseElement(); });
}

void OnCharacters(void* context, const char* text, int length)
{
    // The text has no closing zero, and Expat may hand over one run of text in several pieces.
    WithBuilder(context, [&](TXmlBuilder& builder) { builder.AddText({text, static_cast<std::size_t>(length)}); });
}

/// No kit declares entities, and a chain of them can exhaust the memory or the stack.
void OnEntityDeclared(void* context, const char*, int, const char*, int, const char*, const char*, const char*,
                      const char*)
{
    static_cast<TExpatRun*>(context)->Stop();
}

} // namespace

bool ParseXml(std::string_view text, TXmlBuilder& builder)
{
    const std::unique_ptr<XML_ParserStruct, void (*)(XML_Parser)> parser(XML_ParserCreate("UTF-8"), XML_ParserFree);
    if (!parser || text.size() > INT_MAX)
        return false;
    TExpatRun run{parser.get(), builder};
    XML_SetUserData(run.Parser, &run);
    XML_SetElementHandler(run.Parser, OnElementStart, OnElementEnd);
    XML_SetCharacterDataHandler(run.Parser, OnCharacters);
    XML_SetEntityDeclHandler(run.Parser, OnEntityDeclared);
    // XML_TRUE marks this as the last piece, so a text that breaks off early, or is empty, fails.
    return XML_Parse(run.Parser, text.data(), static_cast<int>(text.size()), XML_TRUE) == XML_STATUS_OK;
}

} // namespace kestu::platform

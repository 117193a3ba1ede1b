/*
 * Copies, cuts, pastes, swaps and duplicates pads and layers by writing them into documents and
 * reading them back. Pads and layers have a clipboard document each, and the root name of the last
 * copy tells the two kinds apart. Copying from pad to pad and swapping leave both clipboards
 * alone, while duplicating a layer replaces the layer clipboard.
 */
#include "instrument/MasterEffect.h"

namespace kestu::instrument {

using engine::TDrumPad;
using shared::TAutoFile;

namespace {

constexpr std::string_view PadClipboardRoot = "PadData";
constexpr std::string_view LayerClipboardRoot = "LayerData";

TAutoFile PadWithItsSamples(const TDrumPad& pad)
{
    TAutoFile af;
    // The samples go into the document itself, so a paste does not depend on what has become of
    // the source pad since.
    pad.Save(PadClipboardRoot, af, {.EmbedSamples = true});
    return af;
}

TAutoFile LayerWithItsSample(const TDrumPad& pad, int layer)
{
    TAutoFile af;
    pad.LayerManager().ExportLayer(LayerClipboardRoot, af, layer);
    return af;
}

} // namespace

void TMasterEffect::CopyPad(int sourcePad)
{
    TDrumPad* pad = FindPad(sourcePad);
    if (!pad)
        return;
    pad->Kill();
    fPadData = PadWithItsSamples(*pad);
    fLastCopyAction = PadClipboardRoot;
}

void TMasterEffect::CutPad(int sourcePad)
{
    CopyPad(sourcePad);
    // The reset comes second, because the clipboard is filled from this very pad.
    ResetPad(sourcePad);
}

void TMasterEffect::PastePad(int destPad)
{
    TDrumPad* pad = FindPad(destPad);
    // Before a pad has been copied the document has no items, and the target pad stays as it is.
    if (!pad || fPadData.ItemList().empty())
        return;
    RefillPad(*pad, PadClipboardRoot, fPadData);
    SamplesChanged();
}

void TMasterEffect::CopyPad(int sourcePad, int destPad)
{
    const TDrumPad* source = FindPad(sourcePad);
    TDrumPad* dest = FindPad(destPad);
    if (!source || !dest)
        return;
    // The source is written out in full before RefillPad starts, and into a temporary document, so
    // the pad on the clipboard can still be pasted later.
    RefillPad(*dest, PadClipboardRoot, PadWithItsSamples(*source));
    SamplesChanged();
}

void TMasterEffect::SwapPad(int pad1, int pad2)
{
    TDrumPad* first = FindPad(pad1);
    TDrumPad* second = FindPad(pad2);
    if (!first || !second)
        return;

    // Both copies are made before either pad changes, so that running out of memory loses neither.
    const auto firstCopy = CopyOfPad(*first);
    const auto secondCopy = CopyOfPad(*second);
    first->Assign(*secondCopy);
    second->Assign(*firstCopy);
    InvalidateDisplay();
}

std::unique_ptr<TDrumPad> TMasterEffect::CopyOfPad(const TDrumPad& pad)
{
    auto copy = NewScratchPad(pad);
    // The samples travel in the document; one that was missing stays missing in the copy.
    static_cast<void>(copy->Load(PadClipboardRoot, PadWithItsSamples(pad)));
    return copy;
}

void TMasterEffect::CopyLayer(int padIndex, int layer)
{
    if (!FindLayer(padIndex, layer))
        return;
    fPads[padIndex].Kill();
    fLayerData = LayerWithItsSample(fPads[padIndex], layer);
    fLastCopyAction = LayerClipboardRoot;
}

void TMasterEffect::CutLayer(int padIndex, int layer)
{
    CopyLayer(padIndex, layer);
    DeleteSample(padIndex, layer);
}

void TMasterEffect::PasteLayer(int padIndex)
{
    TDrumPad* pad = FindPad(padIndex);
    if (!pad)
        return;

    pad->Kill();
    engine::TLayerManager& layers = pad->LayerManager();
    // The pad takes the layer's name only when that layer is now its sole one; a pad that already
    // had layers keeps its name.
    if (layers.ImportLayer(LayerClipboardRoot, fLayerData) && layers.SampleCount() == 1) {
        // A rendered sample has a name but no file.
        const std::string fileName = layers.GetSampleClass(0)->Filename();
        pad->SetPadName(PadNameFromFile(fileName.empty() ? layers.GetSampleName(0) : fileName));
    }
    SamplesChanged();
}

void TMasterEffect::DuplicateLayer(int padIndex, int layer)
{
    if (!FindLayer(padIndex, layer))
        return;
    // The copy travels through the layer clipboard, so a later PasteLayer pastes this layer,
    // although fLastCopyAction keeps its old value.
    fLayerData = LayerWithItsSample(fPads[padIndex], layer);
    // A full layer set takes no copy; the display is refreshed either way.
    static_cast<void>(fPads[padIndex].LayerManager().ImportLayer(LayerClipboardRoot, fLayerData));
    fSampleDisplayNeedsUpdate = true;
}

} // namespace kestu::instrument

#pragma once

#include "engine/LayerData.h"
#include "shared/PadTypes.h"

#include <array>
#include <exception>
#include <span>
#include <string>
#include <string_view>

/// Reading the samples of many pads side by side. A restore or a kit load first finds the file of each layer on its
/// own thread, where the finder may ask the user; then ReadSideBySide reads and converts all of them on a few threads
/// at once; then the pads are built on the loading thread again, taking each layer from what was read as they would
/// have taken it from its file.
namespace kestu::engine {

/// The files found for the slots of one pad before it is built, and the layers read from them.
class TPadReads {
public:
    /// Notes the file that the finder gave for a slot, or that it found none (an empty name).
    void SetFound(int slot, std::string fileName);
    /// Null when the slot's file was not sought beforehand; then the load seeks it itself.
    const std::string* Found(int slot) const;
    /// The layer read from `fileName` for a slot, as LayerFromFile gives it: null when the file cannot be read. Raises
    /// what reading it raised. Reads it now when it was not read ahead, or was read ahead for another file.
    TLayerRef TakeLayer(int slot, std::string_view fileName);

private:
    struct TSlot {
        bool IsFound = false;
        bool IsRead = false;
        std::string FileName;
        TLayerRef Layer;
        std::exception_ptr Error;
    };
    std::array<TSlot, shared::MaxLayers> fSlots;

    friend void ReadSideBySide(std::span<TPadReads> pads);
};

/// Reads every file found for the pads, on as many as twelve threads, the calling one among them, and returns once all
/// have ended; no thread is left running. What a read raises is kept for its slot, to be raised on the calling thread
/// when the slot's layer is taken. After memory runs out, no further read starts: those slots are read when taken.
/// Not the audio thread.
void ReadSideBySide(std::span<TPadReads> pads);

} // namespace kestu::engine

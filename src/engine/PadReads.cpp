/*
 * Reads the files of many pads on several threads and keeps each result until its pad is built. A
 * slot goes from found to read to taken: SetFound resets it, ReadSideBySide fills in a layer or an
 * error, and TakeLayer hands that out once. The slots have no lock; a shared counter gives each of
 * them to one thread, and joining the helpers makes their results visible to the caller.
 */
#include "engine/PadReads.h"

#include "audio/ChannelMemory.h"
#include "engine/LayerSources.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <thread>
#include <vector>

namespace kestu::engine {
namespace {

// Beyond this, the reads wait for the fresh memory that they fill more than for a processor.
constexpr unsigned MostThreads = 12;

} // namespace

void TPadReads::SetFound(int slot, std::string fileName)
{
    TSlot& found = fSlots.at(static_cast<std::size_t>(slot));
    // Drops the layer or error that an earlier file left in the slot.
    found = {};
    found.IsFound = true;
    found.FileName = std::move(fileName);
}

const std::string* TPadReads::Found(int slot) const
{
    const TSlot& found = fSlots.at(static_cast<std::size_t>(slot));
    return found.IsFound ? &found.FileName : nullptr;
}

TLayerRef TPadReads::TakeLayer(int slot, std::string_view fileName)
{
    TSlot& read = fSlots.at(static_cast<std::size_t>(slot));
    if (!read.IsRead || read.FileName != fileName)
        return LayerFromFile(fileName);
    read.IsRead = false;
    // The slot is already marked unread and loses its error before the throw, so a second take
    // tries the file again.
    if (read.Error)
        std::rethrow_exception(std::exchange(read.Error, nullptr));
    return std::move(read.Layer);
}

void ReadSideBySide(std::span<TPadReads> pads)
{
    std::vector<TPadReads::TSlot*> reads;
    for (TPadReads& pad : pads)
        for (TPadReads::TSlot& slot : pad.fSlots)
            if (slot.IsFound && !slot.FileName.empty())
                reads.push_back(&slot);
    if (reads.empty())
        return;

    std::atomic<std::size_t> next{0};
    std::atomic<bool> isOutOfMemory{false};
    // Whatever a read throws is caught inside the loop, since an exception that left a helper
    // thread would end the process.
    const auto work = [&]() noexcept {
        // Each file that is converted leaves its decoded channels to the thread's next file.
        audio::TSpareChannels spare;
        // The flag is tested before an index is drawn, so slots left over when memory runs out
        // keep IsRead false.
        for (std::size_t i = 0; !isOutOfMemory && (i = next++) < reads.size();) {
            TPadReads::TSlot& slot = *reads[i];
            try {
                slot.Layer = LayerFromFile(slot.FileName, &spare);
            } catch (const std::bad_alloc&) {
                slot.Error = std::current_exception();
                isOutOfMemory = true;
            } catch (...) {
                slot.Error = std::current_exception();
            }
            // Set after a failure too, so that TakeLayer raises the error instead of reading the
            // file again.
            slot.IsRead = true;
        }
    };

    // hardware_concurrency may return 0 when it does not know. With 8 processors and 5 files this
    // gives 5 threads: 4 helpers and the caller.
    const std::size_t threads =
        std::min<std::size_t>({std::max(std::thread::hardware_concurrency(), 1u), MostThreads, reads.size()});
    std::vector<std::thread> helpers;
    try {
        helpers.reserve(threads - 1);
        while (helpers.size() + 1 < threads)
            helpers.emplace_back(work);
    } catch (...) {
        // Fewer helpers, or none: the calling thread reads what they do not.
    }
    work();
    // The helpers use locals of this function, and destroying a std::thread that was not joined
    // ends the process.
    for (std::thread& helper : helpers)
        helper.join();
}

} // namespace kestu::engine

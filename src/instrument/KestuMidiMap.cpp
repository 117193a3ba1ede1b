/*
 * Holds the controller bindings that all instances share, behind one mutex, and moves them to and
 * from documents and a file. The Try methods give up when the lock is taken; the others wait for
 * it. Documents are read and written outside the lock, which covers only the copying of the list.
 * The outcome of LoadSharedMidiMap decides whether SaveSharedMidiMap may write the file.
 */
#include "instrument/KestuMidiMap.h"

#include "platform/system/Environment.h"
#include "platform/system/Files.h"
#include "platform/system/Paths.h"
#include "shared/KestuGlobals.h"
#include "shared/Keys.h"
#include "shared/SettingsFile.h"

#include <algorithm>
#include <optional>

namespace kestu::instrument {

using shared::Key;

namespace {

constexpr std::string_view BindingCountKey = "MappedControlCount";
constexpr int MaxController = 127;

/// A binding without a known kind, or without a controller that a message can name, is left out: the count of a
/// damaged document may tell of bindings that it no longer holds.
std::optional<TKestuMidiPar> ReadBinding(std::string_view root, const shared::TAutoFile& af, int index)
{
    TKestuMidiPar binding;
    // The fallback of -1 lies outside the valid kinds, so a missing entry fails the same test as a
    // damaged one.
    const int kind = af.IntegerOr(Key(root, "ParType", index), -1);
    const int controller = af.IntegerOr(Key(root, "MidiCC", index), NoController);
    if (kind < 0 || kind >= ParNameCount || controller < 0 || controller > MaxController)
        return std::nullopt;
    binding.ParType = static_cast<TParName>(kind);
    // A missing pad index does not cost the binding; it keeps its default pad.
    binding.PadIndex = af.IntegerOr(Key(root, "PadIndex", index), binding.PadIndex);
    binding.MidiCC = controller;
    return binding;
}

// Finds the first binding whose given field has the value, or end(). As a template it serves const
// and changeable lists alike, and the iterator it returns follows the list.
template <typename TItems, typename TValue>
auto FindBinding(TItems& items, TValue TKestuMidiPar::*field, TValue value)
{
    return std::find_if(items.begin(), items.end(), [&](const TKestuMidiPar& item) { return item.*field == value; });
}

/// Empty when there is no data folder.
std::string MidiMapFileName()
{
    const std::string& dataDir = shared::GetGlobals().Directories.KestuDataDir;
    return platform::DirectoryExists(dataDir) ? platform::JoinPath(dataDir, "MidiMap.dat") : std::string();
}

/// Whether the file that LoadSharedMidiMap read may be written over.
bool& SharedMapFileMayBeWrittenOver()
{
    // Starts as true, so a save without a load before it is not held back.
    static bool mayBeWrittenOver = true;
    return mayBeWrittenOver;
}

} // namespace

TKestuMidiMap::TKestuMidiMap()
{
    // Together with the limits in BindHeld and Load, this keeps the list from ever growing past
    // its memory, so TryBind does not allocate on the audio thread.
    fItems.reserve(MaxBindings);
}

std::vector<TKestuMidiPar> TKestuMidiMap::Items() const
{
    // Copied under the lock into room that is already there, so that nothing is allocated while the audio thread may
    // try it.
    std::array<TKestuMidiPar, MaxBindings> items;
    std::size_t count = 0;
    {
        const std::scoped_lock lock(fMutex);
        count = std::ranges::copy(fItems, items.begin()).out - items.begin();
    }
    return {items.begin(), items.begin() + static_cast<std::ptrdiff_t>(count)};
}

void TKestuMidiMap::Clear()
{
    const std::scoped_lock lock(fMutex);
    fItems.clear();
}

void TKestuMidiMap::Unbind(TParName par)
{
    const std::scoped_lock lock(fMutex);
    // Removes every binding of the kind, whereas ControllerOf reports just the first it finds.
    std::erase_if(fItems, [par](const TKestuMidiPar& item) { return item.ParType == par; });
}

int TKestuMidiMap::ControllerOf(TParName par) const
{
    const std::scoped_lock lock(fMutex);
    const auto found = FindBinding(fItems, &TKestuMidiPar::ParType, par);
    return found == fItems.end() ? NoController : found->MidiCC;
}

void TKestuMidiMap::Bind(const TKestuMidiPar& binding)
{
    const std::scoped_lock lock(fMutex);
    BindHeld(binding);
}

bool TKestuMidiMap::TryBind(const TKestuMidiPar& binding)
{
    const std::unique_lock lock(fMutex, std::try_to_lock);
    if (lock)
        BindHeld(binding);
    // True means that the lock was free, not that the binding was stored: a full list drops a new
    // kind without a word.
    return lock.owns_lock();
}

// The caller must hold fMutex. The controller first leaves its old kind, and then the new kind
// takes it. With controller 7 on kind A and 10 on kind B, binding 7 to B erases A's entry and
// rewrites B's, so one binding is left.
void TKestuMidiMap::BindHeld(const TKestuMidiPar& binding)
{
    const auto sameController = FindBinding(fItems, &TKestuMidiPar::MidiCC, binding.MidiCC);
    if (sameController != fItems.end())
        fItems.erase(sameController);

    // Searched only now, because the erase above may have moved the entries and made an earlier
    // iterator invalid.
    const auto sameKind = FindBinding(fItems, &TKestuMidiPar::ParType, binding.ParType);
    if (sameKind != fItems.end())
        *sameKind = binding;
    else if (std::ssize(fItems) < MaxBindings)
        fItems.push_back(binding);
}

// The span points into the caller's buffer, so it outlives the lock but not the buffer. An empty
// span means that nothing is bound to the controller; no span at all means that the map was taken.
std::optional<std::span<const TParName>> TKestuMidiMap::TryKindsOf(int controller, TKindBuffer& buffer) const
{
    const std::unique_lock lock(fMutex, std::try_to_lock);
    if (!lock)
        return std::nullopt;
    std::size_t count = 0;
    for (const TKestuMidiPar& item : fItems)
        if (item.MidiCC == controller)
            buffer[count++] = item.ParType;
    return std::span<const TParName>(buffer.data(), count);
}

void TKestuMidiMap::Load(std::string_view root, const shared::TAutoFile& af)
{
    // A count of 5000 is cut to MaxBindings; a missing or negative one reads nothing and leaves
    // the map empty.
    const int count = std::min(af.IntegerOr(Key(root, BindingCountKey), 0), MaxBindings);
    std::vector<TKestuMidiPar> items;
    for (int i = 0; i < count; ++i)
        if (const auto binding = ReadBinding(root, af, i))
            items.push_back(*binding);

    // Locked only after the reading, so that the audio thread is kept out just for the
    // replacement.
    const std::scoped_lock lock(fMutex);
    fItems.assign(items.begin(), items.end());
}

void TKestuMidiMap::Save(std::string_view root, shared::TAutoFile& af) const
{
    // Items takes the lock itself, so Save must not be called with fMutex held: the mutex is not
    // recursive.
    const std::vector<TKestuMidiPar> items = Items();
    af.AddInteger(Key(root, BindingCountKey), static_cast<int>(items.size()));
    int index = 0;
    for (const TKestuMidiPar& item : items) {
        af.AddInteger(Key(root, "PadIndex", index), item.PadIndex);
        af.AddInteger(Key(root, "ParType", index), item.ParType);
        af.AddInteger(Key(root, "MidiCC", index), item.MidiCC);
        ++index;
    }
}

bool TKestuMidiMap::LoadFromFile(std::string_view fileName)
{
    try {
        shared::TSettingsFile file{std::string(fileName)};
        Load({}, file.Document());
        // Written anew from the map, so it lacks the bindings that Load refused.
        shared::TAutoFile rewritten;
        Save({}, rewritten);
        file.Settle(rewritten);
        return file.MayBeWrittenOver();
    } catch (const std::exception&) {
        // Without the memory to read it, the file is left for a later load to read whole.
        return false;
    }
}

void TKestuMidiMap::SaveToFile(std::string_view fileName) const
{
    try {
        shared::TAutoFile af;
        Save({}, af);
        shared::WriteSettingsFile(fileName, af);
    } catch (const std::exception& error) {
        // A failed save ends here as debug output; the caller is not told.
        platform::DebugOutput(error.what());
    }
}

TKestuMidiMap& SharedMidiMap()
{
    // Made at the first call, which C++ keeps to one thread, and the same for each caller.
    static TKestuMidiMap map;
    return map;
}

void LoadSharedMidiMap()
{
    // Until it is known, a file that is there may not be written over.
    bool& mayBeWrittenOver = SharedMapFileMayBeWrittenOver();
    mayBeWrittenOver = false;
    // If this or the load throws, the flag stays false and the file is left alone.
    const std::string fileName = MidiMapFileName();
    // Without a file there is nothing to lose, so the load is skipped and writing is allowed.
    mayBeWrittenOver = !platform::ShortcutExists(fileName) || SharedMidiMap().LoadFromFile(fileName);
}

void SaveSharedMidiMap()
{
    platform::DebugOutput("Enter: uKestuMidiLearn Finalization");
    // Nothing is written without a data folder, nor after a load that could not vouch for the
    // file.
    if (const std::string fileName = MidiMapFileName(); !fileName.empty() && SharedMapFileMayBeWrittenOver())
        SharedMidiMap().SaveToFile(fileName);
    platform::DebugOutput("Leave: uKestuMidiLearn Finalization");
}

} // namespace kestu::instrument

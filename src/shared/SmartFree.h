#pragma once

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace kestu::shared {

/// Counts the users of objects that it does not own, in a table of fixed size. Any thread; it neither locks nor
/// allocates, so the audio thread may take and give back references.
class TObjectReferenceCounter {
public:
    /// How many references may be held at once, of all objects together.
    static constexpr std::size_t Capacity = 32;

    /// False, with nothing counted, when the table is full.
    bool AddReference(const void* object)
    {
        for (std::atomic<const void*>& entry : fObjects)
            if (const void* none = nullptr; entry.compare_exchange_strong(none, object))
                return true;
        return false;
    }

    void RemoveReference(const void* object)
    {
        for (std::atomic<const void*>& entry : fObjects)
            if (const void* held = object; entry.compare_exchange_strong(held, nullptr))
                return;
    }

    int CountReferences(const void* object) const
    {
        int count = 0;
        for (const std::atomic<const void*>& entry : fObjects)
            count += entry.load() == object ? 1 : 0;
        return count;
    }

private:
    std::array<std::atomic<const void*>, Capacity> fObjects{};
};

/// Frees an object only once nobody holds a reference to it. Any thread.
///
/// `TOwner` is the smart pointer that owns the objects. Taking and giving back a reference takes no lock and
/// allocates nothing, so the audio thread may do both; it gives its references back with ReleaseReference and leaves
/// the freeing to a later FreeUnreferenced. Nobody may take a reference to an object once it has been handed to
/// FreeObject: whoever lends the objects lends only those that it still holds, so that a parked object's count can
/// only fall, and one found without references can be freed.
template <typename T, typename TOwner = std::unique_ptr<T>>
class TSmartFree {
public:
    /// Room for every object that can be parked at once, so that parking allocates nothing: a parked object holds a
    /// reference, and those that hold none are freed before another is parked.
    TSmartFree() { fWaitList.reserve(2 * TObjectReferenceCounter::Capacity); }

    /// False when TObjectReferenceCounter::Capacity references are held already: the caller must do without.
    bool AddReference(const T* object) { return fReferences.AddReference(object); }

    /// Gives a reference back and frees nothing.
    void ReleaseReference(const T* object) { fReferences.RemoveReference(object); }

    /// Gives a reference back, and frees the object when it is parked and that was its last. Not the audio thread.
    void RemoveReference(const T* object)
    {
        ReleaseReference(object);
        FreeUnreferenced();
    }

    /// Frees the object now when it has no reference, else parks it. Not the audio thread.
    void FreeObject(TOwner object)
    {
        FreeUnreferenced();
        {
            const std::scoped_lock lock(fMutex);
            fWaitList.push_back(std::move(object));
        }
        FreeUnreferenced();
    }

    /// Frees the parked objects that have no reference left. Not the audio thread.
    void FreeUnreferenced()
    {
        while (TakeUnreferenced()) {
        }
    }

    int WaitListCount() const
    {
        const std::scoped_lock lock(fMutex);
        return static_cast<int>(fWaitList.size());
    }

private:
    // The caller drops the result, so that the object is freed outside the lock.
    TOwner TakeUnreferenced()
    {
        const std::scoped_lock lock(fMutex);
        std::erase(fWaitList, nullptr);
        for (TOwner& parked : fWaitList)
            if (fReferences.CountReferences(parked.get()) == 0)
                return std::move(parked);
        return nullptr;
    }

    /// Guards the wait list, which only the threads that free use.
    mutable std::mutex fMutex;
    TObjectReferenceCounter fReferences;
    std::vector<TOwner> fWaitList;
};

} // namespace kestu::shared

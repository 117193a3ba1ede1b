#pragma once

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

namespace kestu::shared {

/// Counts the users of objects that it does not own. It does not lock; TSmartFree does.
class TObjectReferenceCounter {
public:
    /// Up to `capacity` references at once are counted without allocating.
    explicit TObjectReferenceCounter(std::size_t capacity) { fObjects.reserve(capacity); }

    void AddReference(const void* object) { fObjects.push_back(object); }

    void RemoveReference(const void* object)
    {
        if (const auto found = std::find(fObjects.begin(), fObjects.end(), object); found != fObjects.end())
            fObjects.erase(found);
    }

    int CountReferences(const void* object) const
    {
        return static_cast<int>(std::count(fObjects.begin(), fObjects.end(), object));
    }

private:
    std::vector<const void*> fObjects;
};

/// Frees an object only once nobody holds a reference to it. Any thread.
///
/// `TOwner` is the smart pointer that owns the objects. Freeing may call the system, so the audio thread gives its
/// references back with ReleaseReference and leaves the freeing to a later FreeUnreferenced.
template <typename T, typename TOwner = std::unique_ptr<T>>
class TSmartFree {
public:
    /// Up to `capacity` references at once are taken without allocating.
    explicit TSmartFree(std::size_t capacity = 32) : fReferences(capacity) {}

    void AddReference(const T* object)
    {
        const std::scoped_lock lock(fMutex);
        fReferences.AddReference(object);
    }

    /// Gives a reference back and frees nothing.
    void ReleaseReference(const T* object)
    {
        const std::scoped_lock lock(fMutex);
        fReferences.RemoveReference(object);
    }

    /// Gives a reference back, and frees the object when it is parked and that was its last.
    void RemoveReference(const T* object)
    {
        ReleaseReference(object);
        FreeUnreferenced();
    }

    /// Frees the object now when it has no reference, else parks it.
    void FreeObject(TOwner object)
    {
        {
            const std::scoped_lock lock(fMutex);
            fWaitList.push_back(std::move(object));
        }
        FreeUnreferenced();
    }

    /// Frees the parked objects that have no reference left.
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

    mutable std::mutex fMutex;
    TObjectReferenceCounter fReferences;
    std::vector<TOwner> fWaitList;
};

} // namespace kestu::shared

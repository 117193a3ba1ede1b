#pragma once

#include "platform/windows/Win32.h"

#include <ole2.h>

#include <atomic>

namespace kestu::platform {

// No COM interface has a virtual destructor.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"

/// The base of a COM object of ours that has one interface, with those that it derives from. It starts with one
/// reference, for a `TComPtr` to adopt.
template <class TInterface, class... TBases>
class TComObject : public TInterface {
public:
    TComObject() = default;
    TComObject(const TComObject&) = delete;
    TComObject& operator=(const TComObject&) = delete;

    STDMETHODIMP QueryInterface(REFIID id, void** object) final
    {
        const bool isOurs = id == __uuidof(TInterface) || ((id == __uuidof(TBases)) || ... || (id == IID_IUnknown));
        *object = isOurs ? static_cast<TInterface*>(this) : nullptr;
        if (!isOurs)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }

    STDMETHODIMP_(ULONG) AddRef() final { return ++fReferences; }

    STDMETHODIMP_(ULONG) Release() final
    {
        const ULONG remaining = --fReferences;
        if (remaining == 0)
            delete this;
        return remaining;
    }

protected:
    virtual ~TComObject() = default;

private:
    std::atomic<ULONG> fReferences = 1;
};

#pragma GCC diagnostic pop

/// Keeps OLE started on this thread. It cannot be where the host has started COM for many threads.
class TOleScope {
public:
    TOleScope() = default;
    TOleScope(const TOleScope&) = delete;
    TOleScope& operator=(const TOleScope&) = delete;

    ~TOleScope()
    {
        if (fIsStarted)
            OleUninitialize();
    }

    bool IsStarted() const { return fIsStarted; }

private:
    bool fIsStarted = SUCCEEDED(OleInitialize(nullptr));
};

} // namespace kestu::platform

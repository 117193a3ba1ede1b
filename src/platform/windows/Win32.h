#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <utility>

/// What every Windows source needs: the system's header, its wide texts, and its kinds of ownership.
namespace kestu::platform {

std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);

/// A path as the file routines take it, however long it is.
std::wstring WidePath(std::string_view path);

/// The system's text for an error code.
std::string SystemErrorText(DWORD error = GetLastError());

/// The module that holds this code, which is not the process's program when this is the plug-in.
HMODULE ThisModule();

/// A function of a system library, which stays loaded. Null when either is missing.
template <typename TFunction>
TFunction* SystemFunction(const wchar_t* library, const char* name)
{
    // By its full path, so that a file of the same name in the host's current folder is never taken for it.
    wchar_t folder[MAX_PATH]{};
    GetSystemDirectoryW(folder, MAX_PATH);
    const HMODULE module = LoadLibraryW((std::wstring(folder) + L'\\' + library).c_str());
    return reinterpret_cast<TFunction*>(reinterpret_cast<void (*)()>(module ? GetProcAddress(module, name) : nullptr));
}

/// Owns a file's handle.
class TFileHandle {
public:
    explicit TFileHandle(HANDLE handle) : fHandle(handle) {}
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;

    ~TFileHandle()
    {
        if (IsOpen())
            CloseHandle(fHandle);
    }

    bool IsOpen() const { return fHandle != INVALID_HANDLE_VALUE; }
    operator HANDLE() const { return fHandle; }

private:
    HANDLE fHandle;
};

/// Owns one reference to a COM object.
template <typename T>
class TComPtr {
public:
    explicit TComPtr(T* adopted = nullptr) : fObject(adopted) {}
    TComPtr(TComPtr&& other) noexcept : fObject(std::exchange(other.fObject, nullptr)) {}

    TComPtr& operator=(TComPtr&& other) noexcept
    {
        std::swap(fObject, other.fObject);
        return *this;
    }

    ~TComPtr()
    {
        if (fObject)
            fObject->Release();
    }

    T* Get() const { return fObject; }
    T* operator->() const { return fObject; }
    explicit operator bool() const { return fObject != nullptr; }

    /// For a call that hands out a reference. The pointer must be empty.
    T** Put() { return &fObject; }
    void** PutVoid() { return reinterpret_cast<void**>(&fObject); }

private:
    T* fObject;
};

} // namespace kestu::platform

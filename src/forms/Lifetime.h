#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A handler can outlast what it works on: the host may close the editor, or the whole instance, from inside a callback
// or while a dialog runs its nested loop. Two tools make that safe. `Dispose` keeps an object until the handlers on
// the stack have returned, and a token tells whether an object is still there.
namespace kestu::forms {

/// True while the `TLifetime` that it came from exists.
class TLifeToken {
public:
    TLifeToken() = default;
    explicit TLifeToken(std::weak_ptr<const void> mark) : fMark(std::move(mark)) {}
    explicit operator bool() const { return !fMark.expired(); }

private:
    std::weak_ptr<const void> fMark;
};

/// A member that lets others watch the life of its object.
class TLifetime {
public:
    TLifetime() = default;
    TLifetime(const TLifetime&) = delete;
    TLifetime& operator=(const TLifetime&) = delete;

    TLifeToken Token() const { return TLifeToken(fMark); }
    /// Ends the life early, as a destructor does before it takes its object apart.
    void End() { fMark.reset(); }

private:
    std::shared_ptr<const void> fMark = std::make_shared<char>();
};

/// A borrowed pointer that turns null when its object goes. `T` has a `Token()`.
template <class T>
class TWeak {
public:
    TWeak() = default;
    TWeak(T* object) : fObject(object), fToken(object ? object->Token() : TLifeToken()) {}

    T* Get() const { return fToken ? fObject : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    T* fObject = nullptr;
    TLifeToken fToken;
};

/// Marks a handler on this thread's stack. The toolkit opens one around every event; open one around any other call
/// from the host that may show a dialog.
class THandlerScope {
public:
    THandlerScope();
    ~THandlerScope();
    THandlerScope(const THandlerScope&) = delete;
    THandlerScope& operator=(const THandlerScope&) = delete;

    /// Holds the object until this thread's outermost scope ends; without a scope it is let go at once.
    static void Keep(std::shared_ptr<void> object);

private:
    std::vector<std::shared_ptr<void>> fKept;
};

/// Destroys the object once no handler is running: at once, or when the outermost one has returned, in the order of
/// the calls. `Close` a form first, so that it gets no more events meanwhile.
template <class T>
void Dispose(std::unique_ptr<T> object)
{
    THandlerScope::Keep(std::move(object));
}

/// Calls an event's handler if there is one (else the answer is false). The handler may replace or destroy the event.
template <class TResult, class... TParams, class... TArgs>
TResult Fire(const std::function<TResult(TParams...)>& event, TArgs&&... args)
{
    if (!event)
        return TResult();
    const auto handler = event;
    return handler(std::forward<TArgs>(args)...);
}

} // namespace kestu::forms

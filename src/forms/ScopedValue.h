#pragma once

#include <utility>

namespace kestu::forms {

/// Gives a variable a value until the end of the scope.
template <class T>
class TScopedValue {
public:
    TScopedValue(T& variable, T value) : fVariable(variable), fBefore(std::exchange(variable, std::move(value))) {}
    ~TScopedValue() { fVariable = std::move(fBefore); }
    TScopedValue(const TScopedValue&) = delete;
    TScopedValue& operator=(const TScopedValue&) = delete;

private:
    T& fVariable;
    T fBefore;
};

} // namespace kestu::forms

#pragma once
#include <cstdint>

#include "platform/core/Registry.h"

namespace morva {

// Writes to fields that a service mirrors and would otherwise have to compare
// on every step (a collider's size or trigger flag, an object's layer): one
// count for the process that only grows. A service that saw the same count
// before has seen every such field as it is now.
uint64_t countedFieldWrites();
void noteCountedFieldWrite();

// A public field whose every assignment is counted; it reads as its value.
template <class T> class CountedField {
public:
    CountedField() = default;
    CountedField(const T& v) : value_(v) {}
    CountedField(const CountedField&) = default;
    CountedField& operator=(const CountedField& o) { return *this = o.value_; }
    CountedField& operator=(const T& v) {
        value_ = v;
        noteCountedFieldWrite();
        return *this;
    }
    operator const T&() const { return value_; }
    const T& get() const { return value_; }

private:
    T value_{};
};

template <class T> struct FieldTraits<CountedField<T>> {
    static constexpr FieldKind kind = FieldTraits<T>::kind;
    static Value to(const CountedField<T>& f) { return FieldTraits<T>::to(f.get()); }
    static T from(const Value& v) { return FieldTraits<T>::from(v); }
};

} // namespace morva

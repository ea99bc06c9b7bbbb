#pragma once
// A class-wide int property with no storage of its own: reads and writes one
// key of the key-value store, nothing cached.
#include <climits>
#include <string>

#include "platform/store/prefs.h"

// One more than a stored int, stopping at INT_MAX: a stored value may be
// anything a damaged or edited file holds, and signed overflow is undefined.
inline int oneMore(int stored) { return stored < INT_MAX ? stored + 1 : stored; }

class StoredInt {
public:
    explicit StoredInt(const char* key) : key_(key) {}
    operator int() const { return pal::Prefs::GetInt(key_, 0); }
    StoredInt& operator=(int value) {
        pal::Prefs::SetInt(key_, value);
        return *this;
    }
    StoredInt& operator=(const StoredInt&) = delete;

private:
    const char* key_;
};

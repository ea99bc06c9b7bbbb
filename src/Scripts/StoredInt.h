#pragma once
// A class-wide int property with no storage of its own: reads and writes one
// key of the key-value store, nothing cached.
#include <string>

#include "platform/store/prefs.h"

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

#pragma once
// A class-wide on/off property over one int key of the key-value store: on
// exactly when the stored value is 1 (so a stray 2 reads as off), on when the
// key is absent, written as 1 or 0. Nothing is cached and nothing is stored
// until the first write.
#include "platform/store/prefs.h"

class StoredFlag {
public:
    explicit StoredFlag(const char* key) : key_(key) {}
    operator bool() const { return pal::Prefs::GetInt(key_, 1) == 1; }
    StoredFlag& operator=(bool on) {
        pal::Prefs::SetInt(key_, on ? 1 : 0);
        return *this;
    }
    StoredFlag& operator=(const StoredFlag&) = delete;

private:
    const char* key_;
};

#pragma once
// The static facade the game's scripts call, in the style of a mobile engine's
// player preferences: every call goes to KeyValueStore::current(). With no store
// open it uses an in-memory store and logs one warning; it never crashes.
#include <string>
#include <string_view>

#include "platform/store/key_value_store.h"

namespace pal {

class Prefs {
public:
    Prefs() = delete;

    static int GetInt(std::string_view key, int def = 0) { return KeyValueStore::current().getInt(key, def); }
    static void SetInt(std::string_view key, int value) { KeyValueStore::current().setInt(key, value); }
    static float GetFloat(std::string_view key, float def = 0.0f) {
        return KeyValueStore::current().getFloat(key, def);
    }
    static void SetFloat(std::string_view key, float value) { KeyValueStore::current().setFloat(key, value); }
    static std::string GetString(std::string_view key, std::string_view def = {}) {
        return KeyValueStore::current().getString(key, def);
    }
    static void SetString(std::string_view key, std::string_view value) {
        KeyValueStore::current().setString(key, value);
    }
    static bool HasKey(std::string_view key) { return KeyValueStore::current().hasKey(key); }
    // Writes now rather than at the end of the frame; scripts rarely need it.
    static bool Save() { return KeyValueStore::current().commit(); }
};

}  // namespace pal

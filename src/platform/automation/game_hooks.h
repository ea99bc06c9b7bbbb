#pragma once
// What a game lends the automation driver beyond its scene tree, under names
// the language gives (docs/automation.md): controls that a bare command taps
// (`replay`), flags that `expect NAME true|false` reads (`replaying`), and
// values added to the dump. The driver knows none of the game's objects; a
// name the game has not lent makes the command fail with a clear message.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

namespace pal::automation {

class GameHooks {
public:
    // The path of the control a command taps, or "" while none is shown.
    using ControlPath = std::function<std::string()>;
    using Flag = std::function<bool()>;
    using DumpValue = std::function<nlohmann::json()>;

    static GameHooks& instance();

    void lendControl(const std::string& name, ControlPath path) { controls_[name] = std::move(path); }
    void lendFlag(const std::string& name, Flag flag) { flags_[name] = std::move(flag); }
    void lendDumpValue(const std::string& name, DumpValue value) { dumpValues_[name] = std::move(value); }
    // Takes back whatever is lent under `name`.
    void withdraw(const std::string& name) {
        controls_.erase(name);
        flags_.erase(name);
        dumpValues_.erase(name);
    }

    const ControlPath* control(const std::string& name) const { return find(controls_, name); }
    const Flag* flag(const std::string& name) const { return find(flags_, name); }
    const std::map<std::string, DumpValue>& dumpValues() const { return dumpValues_; }

private:
    template <class Map>
    static const typename Map::mapped_type* find(const Map& m, const std::string& name) {
        auto it = m.find(name);
        return it == m.end() ? nullptr : &it->second;
    }

    std::map<std::string, ControlPath> controls_;
    std::map<std::string, Flag> flags_;
    std::map<std::string, DumpValue> dumpValues_;
};

}  // namespace pal::automation

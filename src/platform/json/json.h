#pragma once
// JSON access for game scripts: parse text, index arrays and objects, and read a
// value as text the way the level table expects (a string as itself, a number in
// plain decimal form).
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace pal::json {

using Value = nlohmann::json;

// Parses `text`; on failure returns nothing and fills `error` with the parser's message.
std::optional<Value> parse(std::string_view text, std::string* error = nullptr);

// The value as text: a string as itself, an integer in decimal, a real in plain
// decimal form (never an exponent), true/false, "" for null. Arrays and objects
// have no text form and give nothing.
std::optional<std::string> asText(const Value& v);

// Element `index` of an array, or member `name` of an object; null when absent.
const Value* at(const Value& v, size_t index);
const Value* at(const Value& v, std::string_view name);

}  // namespace pal::json

/*
 * Parses JSON text, turns values into text and looks up their members, reporting failure through
 * the return value rather than an exception. Text is parsed once into a value tree; only a failed
 * parse whose caller wants a message is read a second time, for the error alone. The lookups hand
 * out pointers into the caller's tree, so these last only while that tree lives unchanged.
 */
#include "platform/json/json.h"

#include <cmath>
#include <cstdio>

namespace pal::json {

namespace {

// Reads a text only to learn where and why it is not JSON: the parser hands
// its error to the reader instead of throwing it, so no build needs C++
// exceptions for it.
struct ErrorReader : nlohmann::json_sax<Value> {
    std::string message = "invalid JSON";
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    // Returning false ends the parse, so the message is that of the first error.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        message = e.what();
        return false;
    }
};

}  // namespace

std::optional<Value> parse(std::string_view text, std::string* error) {
    Value v = Value::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (v.is_discarded()) {
        if (error) {
            ErrorReader reader;
            Value::sax_parse(text.begin(), text.end(), &reader);
            *error = reader.message;
        }
        return std::nullopt;
    }
    return v;
}

namespace {
std::string plainDecimal(double d) {
    if (!std::isfinite(d)) return std::isnan(d) ? "NaN" : (d > 0 ? "Infinity" : "-Infinity");
    // The shortest form that reads back the same value, without an exponent.
    for (int precision = 1; precision <= 17; ++precision) {
        char buf[400];
        std::snprintf(buf, sizeof buf, "%.*g", precision, d);
        if (std::strtod(buf, nullptr) != d) continue;
        std::string s = buf;
        if (s.find_first_of("eE") == std::string::npos) return s;
        // Expand the exponent form into plain digits.
        int decimals = 0;
        // The value 100 first reads back as "1e+02" at precision 1 and comes out here as "100"
        // with no decimals; 1e-7 needs seven and gives "0.0000001". The smallest doubles need over
        // 320 decimals, which the 340 tries and the 400-byte buffer both cover.
        for (int k = 0; k < 340; ++k) {
            std::snprintf(buf, sizeof buf, "%.*f", decimals, d);
            if (std::strtod(buf, nullptr) == d) return buf;
            ++decimals;
        }
        return s;
    }
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.17g", d);
    return buf;
}
}  // namespace

std::optional<std::string> asText(const Value& v) {
    switch (v.type()) {
        case Value::value_t::string: return v.get<std::string>();
        case Value::value_t::number_integer: return std::to_string(v.get<int64_t>());
        // Kept apart from the signed case so that values above the int64_t maximum keep their
        // digits.
        case Value::value_t::number_unsigned: return std::to_string(v.get<uint64_t>());
        case Value::value_t::number_float: return plainDecimal(v.get<double>());
        case Value::value_t::boolean: return v.get<bool>() ? "true" : "false";
        case Value::value_t::null: return std::string();
        default: return std::nullopt;
    }
}

const Value* at(const Value& v, size_t index) {
    if (!v.is_array() || index >= v.size()) return nullptr;
    return &v[index];
}

const Value* at(const Value& v, std::string_view name) {
    if (!v.is_object()) return nullptr;
    auto it = v.find(name);
    // A member whose value is JSON null still gives a pointer, to that null value; only a missing
    // name or a non-object gives nullptr.
    return it == v.end() ? nullptr : &*it;
}

}  // namespace pal::json

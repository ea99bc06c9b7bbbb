#pragma once
// The plural rule of a gettext catalogue: the C expression of its header's
// "Plural-Forms: nplurals=N; plural=EXPR;" line, parsed once and evaluated
// for a count. Only what such rules use is understood (n, whole numbers,
// ! * / % + - < <= > >= == != && || ?: and parentheses), nested at most
// kMaxDepth deep; a division by zero gives 0 rather than a fault.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace pal::i18n {

class PluralRule {
public:
    static constexpr int kMaxDepth = 200;
    static constexpr unsigned kMaxForms = 6;

    // English's rule: one form for 1, another for every other count.
    PluralRule();
    ~PluralRule();
    PluralRule(PluralRule&&) noexcept;
    PluralRule& operator=(PluralRule&&) noexcept;

    // The rule of a catalogue header's text (its lines "Name: value"); with no
    // Plural-Forms line, English's. Empty with `error` set for a line that
    // cannot be read or asks for more than kMaxForms forms.
    static std::optional<PluralRule> fromHeader(std::string_view header, std::string& error);
    // The rule of "nplurals=N; plural=EXPR;".
    static std::optional<PluralRule> parse(std::string_view forms, std::string& error);

    unsigned forms() const { return forms_; }
    // The form for `n`, always below forms().
    unsigned formFor(uint64_t n) const;

    struct Node;

private:
    unsigned forms_ = 2;
    std::unique_ptr<Node> expr_;  // null: n != 1
};

}  // namespace pal::i18n

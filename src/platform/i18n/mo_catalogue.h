#pragma once
// A compiled gettext catalogue (.mo): the translations of one language, read
// from the file's bytes. The reader checks every offset and length against
// the bytes it was given, so a cut or damaged file is refused with a reason
// rather than read past its end.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/i18n/plural_rule.h"

namespace pal::i18n {

class MoCatalogue {
public:
    // A file this large is no catalogue of ours.
    static constexpr size_t kMaxBytes = size_t(4) << 20;

    static std::optional<MoCatalogue> parse(std::string_view bytes, std::string& error);

    // The translation of `msgid`, or null when the catalogue has none (or an empty one).
    const std::string* find(std::string_view msgid) const;
    // The form of a plural message for `n`, or null.
    const std::string* findPlural(std::string_view singular, uint64_t n) const;

    size_t size() const { return messages_.size(); }
    const PluralRule& pluralRule() const { return rule_; }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    // msgid (a plural message by its singular) -> its forms.
    std::unordered_map<std::string, std::vector<std::string>, Hash, std::equal_to<>> messages_;
    PluralRule rule_;
};

}  // namespace pal::i18n

/*
 * Reads a compiled gettext catalogue from memory into a table of messages and a plural rule. parse
 * checks the size, magic number, revision and message count, then fetches each original and its
 * translation through Reader, which checks bounds on every read. The first failure ends the parse
 * with a text in `error` and no catalogue. find and findPlural work on the finished table and
 * answer null where it has no usable translation.
 */
#include "platform/i18n/mo_catalogue.h"

#include <cstdint>
#include <cstring>

namespace pal::i18n {
namespace {

// The number is read in the machine's own byte order, so finding it reversed means the file was
// written in the other order and each word needs swapping.
constexpr uint32_t kMagic = 0x950412de;
constexpr uint32_t kMagicSwapped = 0xde120495;

uint32_t swap(uint32_t v) {
    return (v >> 24) | ((v >> 8) & 0xff00u) | ((v << 8) & 0xff0000u) | (v << 24);
}

class Reader {
public:
    Reader(std::string_view bytes, bool swapped) : b_(bytes), swapped_(swapped) {}

    bool word(size_t at, uint32_t& out) const {
        // The subtraction must come after the first test: with `at` past the end it would wrap
        // around to a huge size.
        if (at > b_.size() || b_.size() - at < 4) return false;
        std::memcpy(&out, b_.data() + at, 4);
        if (swapped_) out = swap(out);
        return true;
    }
    // The string of table entry `index` in the table at `table`: length, offset.
    bool string(uint32_t table, uint32_t index, std::string_view& out) const {
        uint32_t length = 0, offset = 0;
        const size_t at = size_t(table) + size_t(index) * 8;
        if (!word(at, length) || !word(at + 4, offset)) return false;
        // The string and its terminating NUL must lie inside the bytes.
        if (offset > b_.size() || b_.size() - offset < size_t(length) + 1) return false;
        out = b_.substr(offset, length);
        return true;
    }

private:
    std::string_view b_;
    bool swapped_;
};

// Splits "a\0b\0c" into its parts.
std::vector<std::string> forms(std::string_view s) {
    // There is always at least one part: an empty translation gives one empty form, which the
    // lookups treat as untranslated.
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t nul = s.find('\0', start);
        out.emplace_back(s.substr(start, nul == std::string_view::npos ? std::string_view::npos : nul - start));
        if (nul == std::string_view::npos) break;
        start = nul + 1;
    }
    return out;
}

}  // namespace

std::optional<MoCatalogue> MoCatalogue::parse(std::string_view bytes, std::string& error) {
    if (bytes.size() > kMaxBytes) {
        error = "is larger than a catalogue can be";
        return std::nullopt;
    }
    uint32_t magic = 0;
    if (bytes.size() < 28 || (std::memcpy(&magic, bytes.data(), 4), magic != kMagic && magic != kMagicSwapped)) {
        error = "is not a gettext catalogue (no .mo header)";
        return std::nullopt;
    }
    const Reader r(bytes, magic == kMagicSwapped);
    uint32_t revision = 0, count = 0, originals = 0, translations = 0;
    // These results can go unchecked: at least 28 bytes are there, and the last of these words
    // ends at byte 20.
    r.word(4, revision);
    r.word(8, count);
    r.word(12, originals);
    r.word(16, translations);
    // The upper 16 bits hold the major revision; 0 and 1 pass, whatever the lower bits say.
    if ((revision >> 16) > 1) {
        error = "has a catalogue revision this reader does not know";
        return std::nullopt;
    }
    // Every entry is 8 bytes of table in each of the two tables.
    if (count > bytes.size() / 16) {
        error = "names more messages than it holds";
        return std::nullopt;
    }
    MoCatalogue cat;
    for (uint32_t i = 0; i < count; ++i) {
        std::string_view original, translation;
        if (!r.string(originals, i, original) || !r.string(translations, i, translation)) {
            error = "is cut short or damaged (message " + std::to_string(i) + " lies outside the file)";
            return std::nullopt;
        }
        // The entry with an empty original carries the header: it sets the plural rule and is not
        // stored as a message.
        if (original.empty()) {
            auto rule = PluralRule::fromHeader(translation, error);
            if (!rule) {
                error = "has a Plural-Forms header that cannot be used: " + error;
                return std::nullopt;
            }
            cat.rule_ = std::move(*rule);
            continue;
        }
        // A plural message ("id\0plural") is kept under its id; one with a context as "ctx\x04id".
        const std::string_view id = original.substr(0, original.find('\0'));
        // The forms are copied, so the stored texts do not depend on `bytes` afterwards. A
        // repeated id keeps its last translation.
        cat.messages_[std::string(id)] = forms(translation);
    }
    return cat;
}

const std::string* MoCatalogue::find(std::string_view msgid) const {
    const auto it = messages_.find(msgid);
    if (it == messages_.end() || it->second.empty() || it->second.front().empty()) return nullptr;
    return &it->second.front();
}

const std::string* MoCatalogue::findPlural(std::string_view singular, uint64_t n) const {
    const auto it = messages_.find(singular);
    if (it == messages_.end()) return nullptr;
    const unsigned form = rule_.formFor(n);
    // The rule may pick a form the entry lacks: with two forms stored, form 2 gives null.
    if (form >= it->second.size() || it->second[form].empty()) return nullptr;
    return &it->second[form];
}

}  // namespace pal::i18n

#include "platform/render/line_breaks.h"


#include "platform/core/utf8.h"

namespace pal {
namespace {

// Characters of the scripts written without spaces between words.
bool unspaced(char32_t c) {
    return (c >= 0x2E80 && c <= 0x303F)      // CJK radicals, symbols and punctuation
           || (c >= 0x3040 && c <= 0x31FF)   // kana, bopomofo, kanbun
           || (c >= 0x3200 && c <= 0x4DBF)   // enclosed letters, compatibility, extension A
           || (c >= 0x4E00 && c <= 0x9FFF)   // unified ideographs
           || (c >= 0xF900 && c <= 0xFAFF)   // compatibility ideographs
           || (c >= 0xFE30 && c <= 0xFE4F)   // compatibility forms
           || (c >= 0xFF00 && c <= 0xFFEF)   // full-width and half-width forms
           || (c >= 0x20000 && c <= 0x3FFFF);  // supplementary ideographs
}

// Never at the start of a line.
bool closing(char32_t c) {
    static constexpr std::u32string_view kClosing =
        U"、。，．：；！？）」』】〕〉》〗〙〛］｝｠〞”’ー・‥…々〻ゝゞヽヾ"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
        U"｡､｣･ｰｧｨｩｪｫｬｭｮｯ"
        U")]}!?,.:;%";
    return kClosing.find(c) != std::u32string_view::npos;
}

// Never at the end of a line.
bool opening(char32_t c) {
    static constexpr std::u32string_view kOpening = U"（「『【〔〈《〖〘〚［｛｟〝“‘｢([{";
    return kOpening.find(c) != std::u32string_view::npos;
}

// A piece that stays on one line: [begin, end) without the spaces after it.
struct Piece {
    size_t begin, end;
};

// The paragraph's pieces, split where it may break.
std::vector<Piece> piecesOf(std::string_view paragraph) {
    std::vector<Piece> pieces;
    size_t at = 0, begin = 0, end = 0;
    char32_t before = 0;
    bool afterSpace = false;
    while (at < paragraph.size()) {
        const size_t here = at;
        const char32_t c = utf8::next(paragraph, at);
        if (c == U' ') {
            if (!afterSpace && before != 0) end = here;
            afterSpace = true;
            continue;
        }
        // Beside a character of an unspaced script, a line may break (before a Latin
        // word in Japanese too), unless punctuation holds the two together.
        const bool breakHere =
            before != 0 && (afterSpace || ((unspaced(before) || unspaced(c)) && !closing(c) && !opening(before)));
        if (breakHere) {
            pieces.push_back({begin, afterSpace ? end : here});
            begin = here;
        }
        afterSpace = false;
        before = c;
    }
    if (before != 0) pieces.push_back({begin, afterSpace ? end : paragraph.size()});
    return pieces;
}

void wrapParagraph(std::string_view paragraph, float width, const TextWidth& measure, std::vector<std::string>& lines) {
    const std::vector<Piece> pieces = piecesOf(paragraph);
    if (pieces.empty()) {  // empty, or spaces only: kept as it is
        lines.emplace_back(paragraph);
        return;
    }
    size_t first = 0;  // the line's first piece
    for (size_t k = 1; k < pieces.size(); ++k) {
        const std::string_view candidate = paragraph.substr(pieces[first].begin, pieces[k].end - pieces[first].begin);
        if (width > 0 && measure(candidate) > width) {
            lines.emplace_back(paragraph.substr(pieces[first].begin, pieces[k - 1].end - pieces[first].begin));
            first = k;
        }
    }
    lines.emplace_back(paragraph.substr(pieces[first].begin, pieces.back().end - pieces[first].begin));
}

}  // namespace

std::vector<std::string> wrapLines(std::string_view text, float width, const TextWidth& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        const size_t newline = text.find('\n', start);
        wrapParagraph(text.substr(start, newline == std::string_view::npos ? std::string_view::npos : newline - start), width,
                      measure, lines);
        if (newline == std::string_view::npos) break;
        start = newline + 1;
    }
    return lines;
}

}  // namespace pal

/*
 * Turns a Plural-Forms line into an expression tree and evaluates that tree for a count.
 * fromHeader finds the line, parse splits it at semicolons and gives the expression to Parser, and
 * formFor runs eval over the finished tree. Reading reports failure by an empty result with
 * `error` set, whereas evaluation has no error path: odd arithmetic still ends in a valid form
 * number. A rule without a tree falls back to n != 1.
 */
#include "platform/i18n/plural_rule.h"

#include <cctype>
#include <vector>

namespace pal::i18n {

// `op` decides which members count: Number uses value, N nothing, Not only a, Choice all three
// children, and the other operators a and b. eval follows these children without a null check, so
// the parser may only build a node once its operands exist.
struct PluralRule::Node {
    enum class Op { Number, N, Not, Mul, Div, Mod, Add, Sub, Lt, Le, Gt, Ge, Eq, Ne, And, Or, Choice };
    Op op = Op::Number;
    uint64_t value = 0;
    std::unique_ptr<Node> a, b, c;
};

namespace {

using Node = PluralRule::Node;
using Op = Node::Op;

std::unique_ptr<Node> make(Op op, std::unique_ptr<Node> a = {}, std::unique_ptr<Node> b = {},
                           std::unique_ptr<Node> c = {}) {
    auto n = std::make_unique<Node>();
    n->op = op;
    n->a = std::move(a);
    n->b = std::move(b);
    n->c = std::move(c);
    return n;
}

// Recursive descent over C's precedence: ?: || && equality relational additive
// multiplicative unary primary. Every level counts towards the depth bound.
class Parser {
public:
    // Keeps a view, not a copy, so the text must outlive the parser.
    explicit Parser(std::string_view text) : s_(text) {}

    std::unique_ptr<Node> whole(std::string& error) {
        auto e = choice(0);
        skip();
        // The blanks skipped just before let "n " pass, while "n n" stops at the second n and is
        // refused.
        if (e && pos_ != s_.size()) fail("unexpected '" + std::string(1, s_[pos_]) + "'");
        if (!error_.empty()) {
            error = error_;
            return nullptr;
        }
        return e;
    }

private:
    void skip() {
        while (pos_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[pos_]))) ++pos_;
    }
    // On a mismatch only blanks are consumed, so the caller can try the next token at the same
    // place.
    bool take(std::string_view token) {
        skip();
        if (s_.substr(pos_, token.size()) != token) return false;
        // "<" must not take the start of "<=", "!" that of "!=", "&" is no token alone.
        if (token.size() == 1 && pos_ + 1 < s_.size() && s_[pos_ + 1] == '=' &&
            (token == "<" || token == ">" || token == "!" || token == "="))
            return false;
        pos_ += token.size();
        return true;
    }
    // Keeps the first message only. The null it returns travels up through every level, so the
    // caller of whole sees the cause nearest the fault.
    std::unique_ptr<Node> fail(std::string why) {
        if (error_.empty()) error_ = std::move(why);
        return nullptr;
    }
    // Bounds the parser's recursion. One pair of parentheses costs ten levels (choice, binary 0 to
    // 6, unary, primary), so 19 nested pairs fit within 200 and a 20th is refused.
    bool deeper(int depth) {
        if (depth <= PluralRule::kMaxDepth) return true;
        fail("the expression is nested too deeply");
        return false;
    }

    std::unique_ptr<Node> choice(int depth) {
        if (!deeper(depth)) return nullptr;
        auto cond = binary(0, depth + 1);
        // Without a '?' this is simply the condition; a null one has already recorded its error.
        if (!cond || !take("?")) return cond;
        auto yes = choice(depth + 1);
        if (!yes) return nullptr;
        if (!take(":")) return fail("'?' without ':'");
        // Recursing here groups chains to the right, as C does: "n==1 ? 0 : n==2 ? 1 : 2" reads as
        // n==1 ? 0 : (n==2 ? 1 : 2).
        auto no = choice(depth + 1);
        if (!no) return nullptr;
        return make(Op::Choice, std::move(cond), std::move(yes), std::move(no));
    }

    // Binary levels from the loosest (0: ||) to the tightest (5: * / %).
    std::unique_ptr<Node> binary(int level, int depth) {
        if (!deeper(depth)) return nullptr;
        if (level == 6) return unary(depth + 1);
        static const std::vector<std::pair<std::string_view, Op>> levels[6] = {
            {{"||", Op::Or}},
            {{"&&", Op::And}},
            {{"==", Op::Eq}, {"!=", Op::Ne}},
            {{"<=", Op::Le}, {">=", Op::Ge}, {"<", Op::Lt}, {">", Op::Gt}},
            {{"+", Op::Add}, {"-", Op::Sub}},
            {{"*", Op::Mul}, {"/", Op::Div}, {"%", Op::Mod}},
        };
        auto left = binary(level + 1, depth + 1);
        // Looping groups equal operators to the left: the right operand comes from the next
        // tighter level, so "10-4-3" becomes (10-4)-3 = 3 and not 10-(4-3) = 9.
        while (left) {
            bool found = false;
            for (const auto& [token, op] : levels[level]) {
                if (!take(token)) continue;
                auto right = binary(level + 1, depth + 1);
                if (!right) return nullptr;
                left = make(op, std::move(left), std::move(right));
                found = true;
                break;
            }
            if (!found) break;
        }
        return left;
    }

    // '!' takes only the operand next to it, so "!n%10" means (!n)%10.
    std::unique_ptr<Node> unary(int depth) {
        if (!deeper(depth)) return nullptr;
        if (take("!")) {
            auto a = unary(depth + 1);
            return a ? make(Op::Not, std::move(a)) : nullptr;
        }
        return primary(depth + 1);
    }

    std::unique_ptr<Node> primary(int depth) {
        if (!deeper(depth)) return nullptr;
        skip();
        if (take("(")) {
            auto e = choice(depth + 1);
            if (!e) return nullptr;
            if (!take(")")) return fail("'(' without ')'");
            return e;
        }
        if (take("n")) return make(Op::N);
        if (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
            uint64_t v = 0;
            while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) {
                // Tested before each further digit, so v is at most 1,000,000,000 when multiplied
                // and can reach 10,000,000,009 at most, far inside 64 bits.
                if (v > 1'000'000'000) return fail("a number too large");
                v = v * 10 + uint64_t(s_[pos_++] - '0');
            }
            auto n = make(Op::Number);
            n->value = v;
            return n;
        }
        return fail(pos_ < s_.size() ? "unexpected '" + std::string(1, s_[pos_]) + "'" : "the expression ends early");
    }

    std::string_view s_;
    size_t pos_ = 0;
    std::string error_;
};

// All arithmetic is unsigned 64-bit, so "n-2" for n = 1 wraps to a huge number, which formFor then
// cuts to the last form. Comparisons and logic give 0 or 1. Choice, And and Or return from the
// first switch because they must evaluate only the side they need.
uint64_t eval(const Node& e, uint64_t n) {
    switch (e.op) {
        case Op::Number: return e.value;
        case Op::N: return n;
        case Op::Not: return !eval(*e.a, n);
        case Op::Choice: return eval(*e.a, n) ? eval(*e.b, n) : eval(*e.c, n);
        case Op::And: return eval(*e.a, n) && eval(*e.b, n);
        case Op::Or: return eval(*e.a, n) || eval(*e.b, n);
        default: break;
    }
    // Only operators with two operands get this far, so both children exist.
    const uint64_t a = eval(*e.a, n), b = eval(*e.b, n);
    switch (e.op) {
        case Op::Mul: return a * b;
        case Op::Div: return b ? a / b : 0;
        case Op::Mod: return b ? a % b : 0;
        case Op::Add: return a + b;
        case Op::Sub: return a - b;
        case Op::Lt: return a < b;
        case Op::Le: return a <= b;
        case Op::Gt: return a > b;
        case Op::Ge: return a >= b;
        case Op::Eq: return a == b;
        case Op::Ne: return a != b;
        default: return 0;
    }
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

}  // namespace

// These are defined here because the header only declares Node, and unique_ptr needs the complete
// type to delete it.
PluralRule::PluralRule() = default;
PluralRule::~PluralRule() = default;
PluralRule::PluralRule(PluralRule&&) noexcept = default;
PluralRule& PluralRule::operator=(PluralRule&&) noexcept = default;

// A part with an unknown name is ignored, and when a name is repeated the last one counts. The
// range of nplurals and the presence of an expression are checked after the loop, since the parts
// may come in either order.
std::optional<PluralRule> PluralRule::parse(std::string_view forms, std::string& error) {
    // "nplurals=N; plural=EXPR;" (the parts in either order, blanks anywhere).
    std::optional<unsigned> count;
    std::string_view expression;
    while (!forms.empty()) {
        const size_t semi = forms.find(';');
        const std::string_view part = trimmed(forms.substr(0, semi));
        forms = semi == std::string_view::npos ? std::string_view{} : forms.substr(semi + 1);
        if (part.empty()) continue;
        // The first '=' ends the name, so "plural=n==1" keeps "n==1" whole as its value.
        const size_t eq = part.find('=');
        if (eq == std::string_view::npos) {
            error = "a Plural-Forms part without '='";
            return std::nullopt;
        }
        const std::string_view name = trimmed(part.substr(0, eq)), value = trimmed(part.substr(eq + 1));
        if (name == "nplurals") {
            unsigned v = 0;
            // Two digits at most keep v below 100, so the sum cannot overflow; "12" is read here
            // and refused by the range check below.
            if (value.empty() || value.size() > 2) {
                error = "nplurals is not a small number";
                return std::nullopt;
            }
            for (char c : value) {
                if (c < '0' || c > '9') {
                    error = "nplurals is not a number";
                    return std::nullopt;
                }
                v = v * 10 + unsigned(c - '0');
            }
            count = v;
        } else if (name == "plural") {
            expression = value;
        }
    }
    // At least one form is required because formFor subtracts 1 from the count.
    if (!count || *count < 1 || *count > kMaxForms) {
        error = "nplurals is missing or not between 1 and " + std::to_string(kMaxForms);
        return std::nullopt;
    }
    if (expression.empty()) {
        error = "Plural-Forms has no plural expression";
        return std::nullopt;
    }
    PluralRule rule;
    rule.forms_ = *count;
    rule.expr_ = Parser(expression).whole(error);
    if (!rule.expr_) return std::nullopt;
    return rule;
}

std::optional<PluralRule> PluralRule::fromHeader(std::string_view header, std::string& error) {
    constexpr std::string_view kName = "Plural-Forms:";
    while (!header.empty()) {
        const size_t end = header.find('\n');
        const std::string_view line = header.substr(0, end);
        header = end == std::string_view::npos ? std::string_view{} : header.substr(end + 1);
        // The name must start the line in exactly this spelling, and the first such line decides.
        if (line.starts_with(kName)) return parse(line.substr(kName.size()), error);
    }
    return PluralRule();
}

// With "n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2", 22 gives form 1 (22%10
// is 2, 22%100 is at least 20) and 12 gives form 2.
unsigned PluralRule::formFor(uint64_t n) const {
    const uint64_t form = expr_ ? eval(*expr_, n) : uint64_t(n != 1);
    // A rule that names a form the catalogue does not have gets the last one.
    return form < forms_ ? unsigned(form) : forms_ - 1;
}

}  // namespace pal::i18n

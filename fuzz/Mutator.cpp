/*
 * Derives new fuzz inputs from existing ones. Mutate first tries structural edits, which parse the
 * text as JSON, change one node and write it back, either for the whole text or for one line.
 * Otherwise it applies a few byte and token edits, which need no valid syntax. Every random choice
 * draws from m_state through Next, so the same state and inputs give the same result, and adding
 * or reordering a draw changes all that follow.
 */
#include "Mutator.h"

#include <array>
#include <cctype>
#include <string_view>

#include <nlohmann/json.hpp>

namespace fuzz {
namespace {

// Values that sit on the edges readers get wrong: wrong types, empty containers, numbers
// beyond 32 and 64 bits, negative and fractional counts, deep nesting, odd text.
constexpr std::array<std::string_view, 30> kInteresting = {"null",
                                                           "true",
                                                           "false",
                                                           "0",
                                                           "-1",
                                                           "1",
                                                           "2",
                                                           "255",
                                                           "65536",
                                                           "2147483647",
                                                           "2147483648",
                                                           "-2147483649",
                                                           "4294967296",
                                                           "9223372036854775807",
                                                           "18446744073709551616",
                                                           "1e309",
                                                           "-1e309",
                                                           "1.5",
                                                           "-0.0",
                                                           "1e-320",
                                                           "\"\"",
                                                           "\"x\"",
                                                           "\"\\u0000\"",
                                                           "\"#h#u\"",
                                                           "[]",
                                                           "{}",
                                                           "[[[[[[[[]]]]]]]]",
                                                           "[null]",
                                                           "{\"\":null}",
                                                           "\"\xe4\xb8\xad\xff\""};

// The cast matters because the character functions are undefined for negative values, which bytes
// above 127 are where char is signed.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
bool IsNumberChar(char c) {
    return std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E';
}

using Json = nlohmann::ordered_json;

// Lists the node before its children, so the list holds at least the root. The pointers lead into
// the live tree: once a node is replaced or its container changes, those below it may dangle, so a
// list serves for one edit.
void Collect(Json& node, std::vector<Json*>& out) {
    out.push_back(&node);
    if (node.is_structured())
        for (Json& child : node) Collect(child, out);
}

}  // namespace

// Splits text into half-open [begin, end) spans without needing it to be valid. {"a":12} gives
// five tokens: the brace, "a" with its quotes, the colon, 12 and the closing brace. Each branch
// moves i on by at least one, so the loop ends for any bytes.
std::vector<Token> Tokens(const std::string& text) {
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const std::size_t begin = i;
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        if (c == '"') {
            ++i;
            while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
            // Steps over the closing quote. An unclosed string, or one ending in a backslash that
            // made i jump past the end, is cut at the text's size.
            i = std::min(i + 1, text.size());
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-') {
            while (i < text.size() && IsNumberChar(text[i])) ++i;
        } else if (IsWordChar(c)) {
            while (i < text.size() && IsWordChar(text[i])) ++i;
        } else {
            ++i;
        }
        out.push_back({begin, i});
    }
    return out;
}

std::uint64_t Mutator::Next() {
    // splitmix64: small, fast and the same everywhere.
    std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Gives 0 to bound - 1. The bound must not be 0, as the remainder would be undefined; hence the
// checks for empty text and the + 1 where a position may be the end.
std::size_t Mutator::Below(std::size_t bound) { return static_cast<std::size_t>(Next() % bound); }

void Mutator::FlipBit(std::string& s) {
    if (s.empty()) return InsertByte(s);
    // Exactly one bit is flipped, so the byte is certain to change.
    s[Below(s.size())] ^= static_cast<char>(1u << Below(8));
}

void Mutator::InsertByte(std::string& s) {
    // Mostly the characters that mean something in the formats read here.
    static constexpr std::string_view kChars = "{}[]\":,#<>=/\\\n 0-9eu";
    // One time in four any byte at all, including zero and bytes that aren't valid UTF-8.
    const char c = Below(4) == 0 ? static_cast<char>(Below(256)) : kChars[Below(kChars.size())];
    s.insert(s.begin() + static_cast<std::ptrdiff_t>(Below(s.size() + 1)), c);
}

void Mutator::DeleteBytes(std::string& s) {
    if (s.empty()) return;
    const std::size_t at = Below(s.size());
    // Removes 1 to 8 bytes but stays within the text: with 3 left after the position, 1 to 3.
    s.erase(at, 1 + Below(std::min<std::size_t>(s.size() - at, 8)));
}

// Joins a start of s to an end of other. Either part may be empty, so the result can be empty too,
// which the other edits have to cope with.
void Mutator::Splice(std::string& s, const std::string& other) {
    const std::size_t cut = Below(s.size() + 1);
    const std::size_t from = Below(other.size() + 1);
    s = s.substr(0, cut) + other.substr(from);
}

void Mutator::SwapToken(std::string& s) {
    const std::vector<Token> tokens = Tokens(s);
    if (tokens.empty()) return InsertByte(s);
    const Token t = tokens[Below(tokens.size())];
    std::string replacement;
    // Half the time a listed value, otherwise a copy of a token from the same text, which may be
    // the very one replaced.
    if (Below(2) == 0) {
        replacement = std::string(kInteresting[Below(kInteresting.size())]);
    } else {
        const Token u = tokens[Below(tokens.size())];
        replacement = s.substr(u.begin, u.end - u.begin);
    }
    s.replace(t.begin, t.end - t.begin, replacement);
}

void Mutator::DuplicateToken(std::string& s) {
    // Repeating a bracket or a member is how nesting and duplicate keys come about.
    const std::vector<Token> tokens = Tokens(s);
    if (tokens.empty()) return InsertByte(s);
    const Token t = tokens[Below(tokens.size())];
    const std::string piece = s.substr(t.begin, t.end - t.begin);
    std::string repeated;
    // Adds 1 to 16 copies in front of the original, so a single bracket becomes a run of 2 to 17.
    for (std::size_t n = 1 + Below(16); n > 0; --n) repeated += piece;
    s.insert(t.begin, repeated);
}

bool Mutator::MutateTree(std::string& s) {
    // The last argument turns exceptions off: a syntax error gives a discarded value instead, and
    // s is left as it was for the caller to try something else.
    Json doc = Json::parse(s, nullptr, false);
    if (doc.is_discarded()) return false;
    std::vector<Json*> nodes;
    Collect(doc, nodes);
    Json& node = *nodes[Below(nodes.size())];
    switch (Below(5)) {
        case 0:  // a value often on an edge
            node = Json::parse(kInteresting[Below(kInteresting.size())], nullptr, false);
            break;
        case 1:  // the value of another node (and with it its type and shape)
            // The copy is complete before the assignment, so a node can take the value of its own
            // parent, and nesting grows by that.
            node = Json(*nodes[Below(nodes.size())]);
            break;
        // Scalars and empty containers have nothing to remove and stay as they are.
        case 2:  // a member or element less
            if (node.is_object() && !node.empty()) {
                auto it = node.begin();
                std::advance(it, static_cast<std::ptrdiff_t>(Below(node.size())));
                node.erase(it);
            } else if (node.is_array() && !node.empty()) {
                node.erase(Below(node.size()));
            }
            break;
        case 3:  // an element repeated, or an array with itself inside
            // Each element is copied before it is appended, since growing the array may move the
            // elements. Anything but a filled array, objects and scalars included, is wrapped in a
            // new array of one.
            if (node.is_array() && !node.empty())
                for (std::size_t n = 1 + Below(8); n > 0; --n) node.push_back(Json(node[Below(node.size())]));
            else
                node = Json::array({Json(node)});
            break;
        // Integers move by -2 to +2, as Below(5) gives 0 to 4. Other numbers change sign or grow a
        // millionfold. A node that is no number is replaced by -1 or by a power of two up to 2^62,
        // which tests readers that expect another type.
        default:  // a number nudged across a boundary
            if (node.is_number_integer())
                // Wrapping on purpose: past the largest integer is a boundary worth trying.
                node = static_cast<std::int64_t>(static_cast<std::uint64_t>(node.get<std::int64_t>()) + Below(5) - 2);
            else if (node.is_number())
                node = node.get<double>() * (Below(2) ? -1.0 : 1e6);
            else
                node = Json(Below(2) ? std::int64_t{-1} : std::int64_t{1} << Below(63));
            break;
    }
    // Written without indentation and so on one line, which MutateLine relies on to keep one
    // object a line. The replace handler substitutes invalid UTF-8, where the default one would
    // throw.
    s = doc.dump(-1, ' ', false, Json::error_handler_t::replace);
    return true;
}

bool Mutator::MutateLine(std::string& s) {
    // Line-based formats (one JSON object a line): mutate the tree of one line.
    std::vector<std::size_t> starts{0};
    for (std::size_t i = 0; i < s.size(); ++i)
        if (s[i] == '\n') starts.push_back(i + 1);
    // A text ending in a newline has an empty last line; picking it makes the parse fail and the
    // method return false.
    const std::size_t begin = starts[Below(starts.size())];
    // The last line has no newline after it, and min turns the npos of find into the text's size.
    const std::size_t end = std::min(s.find('\n', begin), s.size());
    std::string line = s.substr(begin, end - begin);
    if (!MutateTree(line)) return false;
    s.replace(begin, end - begin, line);
    return true;
}

std::string Mutator::Mutate(const std::string& base, const std::string& other) {
    std::string s = base;
    // Mostly changes that keep the document readable, so the readers behind the parser see
    // them; the byte-level ones test the parser and the refusals.
    if (Below(3) != 0 && (MutateTree(s) || MutateLine(s))) {
        // Half of the results get a second edit. Its outcome is ignored because the first one has
        // already changed s.
        if (Below(2) == 0) (void)(MutateTree(s) || MutateLine(s));
        return s;
    }
    // Reached one time in three, and also whenever neither the text nor the chosen line parses.
    for (std::size_t n = 1 + Below(4); n > 0; --n) {
        switch (Below(7)) {
            case 0:
                FlipBit(s);
                break;
            case 1:
                InsertByte(s);
                break;
            case 2:
                DeleteBytes(s);
                break;
            case 3:
                Splice(s, other);
                break;
            case 4:
                DuplicateToken(s);
                break;
            // Cases 5 and 6 both land here, so swapping a token is twice as likely as each of the
            // other edits.
            default:
                SwapToken(s);
                break;
        }
    }
    return s;
}

}  // namespace fuzz

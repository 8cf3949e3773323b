#pragma once
// A seeded mutator for the replay of the fuzz corpus: the same seed and the same corpus give
// the same inputs on every machine, so a failure seen once is seen again. The mutations are
// the usual byte-level ones (bit flips, byte inserts and deletes, splices of two inputs) and
// JSON-aware ones: a token (string, number, literal, bracket) swapped for another token of
// the input or for a value that often sits on a boundary (null, a huge number, an empty
// array), and changes to the parsed document (a node replaced, removed, repeated or nudged)
// that keep it valid JSON, so the readers behind the parser see them too.

#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : m_state(seed) {}

    // `base` changed by one to four mutations; `other` is the second input of a splice.
    std::string Mutate(const std::string& base, const std::string& other);

    // A number in [0, bound); bound > 0.
    std::size_t Below(std::size_t bound);

private:
    std::uint64_t Next();

    void FlipBit(std::string& s);
    void InsertByte(std::string& s);
    void DeleteBytes(std::string& s);
    void Splice(std::string& s, const std::string& other);
    void SwapToken(std::string& s);
    void DuplicateToken(std::string& s);
    // One change to the parsed JSON document of `s`, written back; false when `s` is not JSON.
    bool MutateTree(std::string& s);
    // MutateTree on one line of `s`; false when that line is not JSON.
    bool MutateLine(std::string& s);

    std::uint64_t m_state;
};

// Where the JSON-like tokens of a text start and end: strings (with their quotes), numbers,
// words (true, false, null, and any run of letters), and single punctuation characters.
struct Token {
    std::size_t begin = 0;
    std::size_t end = 0;
};
std::vector<Token> Tokens(const std::string& text);

}  // namespace fuzz

#include "text/LineBreak.h"

#include <cwchar>
#include <memory>
#include <string>

#include <thai/thbrk.h>
#include <thai/thwbrk.h>

namespace engine::text {

namespace {

bool IsThai(char32_t c) { return c >= 0x0E00 && c <= 0x0E7F; }

bool IsIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x2FFF) ||  // radicals
           (c >= 0x3040 && c <= 0x30FF) ||  // hiragana, katakana
           (c >= 0x3100 && c <= 0x31FF) ||  // bopomofo, katakana extension
           (c >= 0x3400 && c <= 0x4DBF) ||  // extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||  // unified ideographs
           (c >= 0xF900 && c <= 0xFAFF) ||  // compatibility ideographs
           (c >= 0xFF01 && c <= 0xFF60) ||  // full-width forms
           (c >= 0x3000 && c <= 0x303F) ||  // CJK punctuation
           (c >= 0x20000 && c <= 0x3FFFF);
}

// Katakana, its prolonged sound mark and middle dot, and the half-width forms: the letters of
// loanwords, which break between words, never inside one.
bool IsKatakana(char32_t c) { return (c >= 0x30A0 && c <= 0x30FF) || (c >= 0xFF66 && c <= 0xFF9F); }

}  // namespace

// Characters no line may start with (closing punctuation, small kana, prolonged sound mark,
// and the soft hyphen, whose break comes after it).
bool NoBreakBefore(char32_t c) {
    if (c == kSoftHyphen) return true;
    static constexpr std::u32string_view kSet =
        U"、。，．：；！？）］｝〉》」』】〕〗〙〛ー々ゝゞぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ・…‥"
        U")]}!?,.:;%'\"\u00BB\u203A";
    return kSet.find(c) != std::u32string_view::npos;
}

namespace {

// Characters no line may end with (opening punctuation).
bool NoBreakAfter(char32_t c) {
    static constexpr std::u32string_view kSet = U"（［｛〈《「『【〔〖〘〚([{\u00AB\u2039\"'¿¡";
    return kSet.find(c) != std::u32string_view::npos;
}

bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

bool IsLetterLike(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || c >= 0xC0;
}

class ThaiBreaker {
public:
    ThaiBreaker() : m_brk(th_brk_new(nullptr)) {}
    ~ThaiBreaker() {
        if (m_brk) th_brk_delete(m_brk);
    }
    ThaiBreaker(const ThaiBreaker&) = delete;
    ThaiBreaker& operator=(const ThaiBreaker&) = delete;

    // Marks the word starts inside the Thai run [begin, end) of the paragraph.
    void Mark(std::u32string_view text, std::size_t begin, std::size_t end, std::vector<bool>& out) const {
        if (!m_brk || end <= begin) return;
        std::wstring run;
        run.reserve(end - begin);
        for (std::size_t i = begin; i < end; ++i) run.push_back(static_cast<wchar_t>(text[i]));
        std::vector<int> positions(run.size() + 1);
        const int count = th_brk_wc_find_breaks(m_brk, run.c_str(), positions.data(), positions.size());
        for (int k = 0; k < count; ++k) {
            const std::size_t at = begin + static_cast<std::size_t>(positions[static_cast<std::size_t>(k)]);
            if (at > begin && at < end) out[at] = true;
        }
    }

private:
    ThBrk* m_brk;
};

const ThaiBreaker& Thai() {
    static ThaiBreaker breaker;
    return breaker;
}

}  // namespace

bool IsBreakingSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x1680 || (c >= 0x2000 && c <= 0x2006) || (c >= 0x2008 && c <= 0x200B) ||
           c == 0x205F || c == 0x3000;
}

std::vector<bool> LineBreakOpportunities(std::u32string_view text) {
    std::vector<bool> out(text.size(), false);
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char32_t prev = text[i - 1];
        const char32_t cur = text[i];
        if (IsBreakingSpace(cur)) continue;  // spaces stay on the line they follow
        if (IsBreakingSpace(prev) || prev == kSoftHyphen) {
            out[i] = true;
        } else if ((prev == U'-' || prev == 0x2010 || prev == 0x2013 || prev == 0x2014 || prev == U'/') && i >= 2 &&
                   IsLetterLike(text[i - 2]) && IsLetterLike(cur) && !(prev == U'-' && IsDigit(cur))) {
            // A hyphen-minus before a digit is a minus sign or a range ("3-5"): it stays with
            // the number that follows.
            out[i] = true;
        } else if (IsKatakana(prev) && IsKatakana(cur)) {
            // Inside a katakana word: text too long for its line is shrunk or, as a last
            // resort, cut (see NoBreakBefore).
        } else if ((IsIdeographic(prev) || IsIdeographic(cur)) && !NoBreakBefore(cur) && !NoBreakAfter(prev)) {
            out[i] = true;
        }
    }
    for (std::size_t i = 0; i < text.size();) {
        if (!IsThai(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && IsThai(text[end])) ++end;
        Thai().Mark(text, i, end, out);
        // A Thai run may also break where it meets other text.
        if (i > 0 && !IsBreakingSpace(text[i - 1]) && !NoBreakAfter(text[i - 1])) out[i] = true;
        if (end < text.size() && !IsBreakingSpace(text[end]) && !NoBreakBefore(text[end])) out[end] = true;
        i = end;
    }
    if (!out.empty()) out[0] = false;
    return out;
}

}  // namespace engine::text

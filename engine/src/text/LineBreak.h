#pragma once
// Where lines may break inside one paragraph: after spaces, after hyphens and dashes
// between letters (not after a hyphen-minus before a digit), after soft hyphens (U+00AD, shown as a hyphen only where a line ends
// there), between ideographs and kana (not before closing or after opening
// punctuation, and not inside a katakana word), and inside Thai text at the word boundaries
// libthai finds (Thai is written without spaces between words).

#include <string_view>
#include <vector>

namespace engine::text {

// The soft hyphen: invisible, a break opportunity that shows a hyphen when taken.
inline constexpr char32_t kSoftHyphen = 0x00AD;

// result[i] is true when a line may start at character i (result[0] is always false).
std::vector<bool> LineBreakOpportunities(std::u32string_view paragraph);

// Characters no line may start with, even where a word too long for its line is cut
// (closing punctuation, small kana, the prolonged sound mark "ー", the soft hyphen).
bool NoBreakBefore(char32_t c);

// Characters a line may end with without their width counting (they hang past the edge).
bool IsBreakingSpace(char32_t c);

}  // namespace engine::text

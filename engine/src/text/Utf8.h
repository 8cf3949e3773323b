#pragma once
// UTF-8 to code points and back. Invalid bytes decode as U+FFFD, one per byte, so that a
// damaged string still shows where it is damaged.

#include <string>
#include <string_view>

namespace engine::text {

std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);
void AppendUtf8(std::string& out, char32_t codepoint);

}  // namespace engine::text

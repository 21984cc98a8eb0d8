// The player's name as it is put into the game's own texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The most characters a name may have: the name box takes no more, and a longer stored
// name (a hand-edited save) is shown cut to this length.
inline constexpr std::size_t kNameMax = 32;

// The name as it may be shown: at most kNameMax characters, "…" after a cut; line breaks
// and other control characters become spaces, and bytes that are not UTF-8 become U+FFFD.
// The stored name stays as it is; only what is laid out is bounded.
std::string shown_name(std::string_view stored);

// The text with its writing direction kept to itself (U+2068 … U+2069): a right-to-left
// override inside it ends where it ends and cannot turn the words after it around.
std::string isolated(std::string_view text);

// Both: what goes into a caption or a notice in place of the name.
std::string name_in_text(std::string_view stored);

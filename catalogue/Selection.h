#pragma once
// The effect menus' selection rule: a menu item's text against the case
// texts, in their fixed order, ignoring ASCII letter case and nothing else.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

struct SelectionCase {
  const char* text;  // exact, trailing spaces kept
  int64_t effect;
};

// The 500 case texts in search order, each with the effect number it stores.
std::span<const SelectionCase> selectionCases();

// The effect number of the first case whose text equals `menuText` ignoring
// letter case; nothing when no case matches.
std::optional<int64_t> effectForMenuText(std::string_view menuText);

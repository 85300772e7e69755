#pragma once
// The three effect menus as their builders fill them: a title and the item
// texts in menu order, exactly as shown (trailing spaces and misspellings
// kept). An item's text is all that ties it to an effect.
#include <span>

struct EffectMenuTexts {
  const char* title;
  std::span<const char* const> items;
};

// "Visuals" (301 items), "Visuals 2" (140) and "Visuals 3" (61), in the order
// they are appended to the menu bar.
std::span<const EffectMenuTexts> effectMenuTexts();

#pragma once
// The effect menus' selection rule: a menu item's text against the case
// texts, in their fixed order, ignoring ASCII letter case and nothing else.
#include <cstdint>
#include <optional>
#include <string_view>

// The effect number of the first case whose text equals `menuText` ignoring
// letter case; nothing when no case matches.
std::optional<int64_t> effectForMenuText(std::string_view menuText);

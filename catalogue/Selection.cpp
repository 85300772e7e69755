#include "catalogue/Selection.h"

// Placeholder until the case table lands.
std::optional<int64_t> effectForMenuText(std::string_view) { return std::nullopt; }

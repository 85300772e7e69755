#include "catalogue/Catalogue.h"

// Placeholder until the catalogue table lands: no effect is reached yet.
const CatalogueRow* catalogueRow(int64_t) { return nullptr; }

bool DispatchEffect(EffectState&, int64_t) { return false; }

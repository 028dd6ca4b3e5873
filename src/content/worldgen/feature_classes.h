#pragma once

#include "content/worldgen/feature_row.h"
#include "content/worldgen/ground_feature.h"

#include <memory>

namespace qeld {

// Reads a feature of the class that the row's "className" names.
std::unique_ptr<GroundFeature> CreateFeature(FeatureRow& row);

} // namespace qeld

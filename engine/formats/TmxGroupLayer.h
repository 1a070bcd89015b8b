#pragma once
// A TMX group layer as plain data: kept for its name and properties, its children are flattened.
#include "engine/formats/TmxLayerCommon.h"

namespace eng {

struct TmxGroupLayer : TmxLayerCommon {};

}  // namespace eng

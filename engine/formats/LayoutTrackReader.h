#pragma once
// Reading keyframed tracks (layout nodes, armature bones) from their JSON list.
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/formats/LayoutTimelineData.h"

namespace eng {

// Appends the valid tracks of a JSON "tracks" list to out, keyframes sorted by frame (of two at one
// frame the later in the file wins). Bad tracks and keyframes are logged with source and owner
// ("node \"x\"") and skipped.
void readLayoutTracks(const rapidjson::Value& tracks, const std::string& source, const std::string& owner,
                      std::vector<LayoutTrackData>& out);

}  // namespace eng

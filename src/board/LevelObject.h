#pragma once
// What a level keeps of one object of the map's tutorial groups, in the level's own coordinates:
// x from the left, y upward from the map's bottom edge; polyline points relative to the object,
// y downward as in the file.
#include <string>
#include <vector>

struct LevelObjectPoint {
    int x = 0;
    int y = 0;
};

struct LevelObject {
    std::string name;
    std::string text;
    int x = 0;
    int y = 0;
    std::vector<LevelObjectPoint> polylinePoints;
};

using LevelObjectGroup = std::vector<LevelObject>;

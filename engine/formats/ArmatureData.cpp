/*
 * Finds a bone or movement by exact name with a linear scan, giving null when none matches; the
 * pointer holds only until that list changes.
 */
#include "engine/formats/ArmatureData.h"

namespace eng {

const ArmatureBoneData* ArmatureData::bone(const std::string& boneName) const {
    for (const ArmatureBoneData& b : bones)
        if (b.name == boneName) return &b;
    return nullptr;
}

const ArmatureMovementData* ArmatureData::movement(const std::string& movementName) const {
    for (const ArmatureMovementData& m : movements)
        if (m.name == movementName) return &m;
    return nullptr;
}

}  // namespace eng

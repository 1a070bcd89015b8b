#pragma once
// The development servers' pictures, made with the engine's own PNG writer: profile pictures in a
// colour of each id's own, and the promoted apps' icons and interstitials.
#include <string>

namespace DevPictures {

// 100 x 100: a disc in the id's colour on a lighter ground.
std::string avatar(const std::string& id);
// A square icon of `size` in the hue `seed` picks: a rounded tile with a white disc.
std::string icon(int seed, int size = 120);
// A `width` x `height` banner: bands of the seed's hue, darker towards the bottom.
std::string interstitial(int seed, int width = 560, int height = 360);

}  // namespace DevPictures

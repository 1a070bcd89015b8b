#pragma once
// The texture of a particle plist: a picture file beside it, or the picture embedded in it.
#include <string>

#include "engine/render/Texture2D.h"

namespace eng {

// Bounds on an embedded picture: its base64 text and its inflated bytes.
inline constexpr size_t kMaxParticleImageText = 16u * 1024 * 1024;
inline constexpr size_t kMaxParticleImageBytes = 16u * 1024 * 1024;

// The texture named by the file name (looked for in baseDir, then through the search paths), else
// the embedded data (base64 of a gzip or zlib stream, or of the plain PNG), cached under the file
// name. nullptr, logged, when neither gives a picture.
Texture2D* loadParticleTexture(const std::string& fileName, const std::string& imageData, const std::string& baseDir,
                               const std::string& sourceName);

// A small white soft dot, made once.
Texture2D* particleDefaultTexture();

// Forgets the decoded embedded pictures and the dot (systems that hold one keep it).
void purgeParticleTextures();

}  // namespace eng

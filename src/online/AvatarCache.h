#pragma once
// Profile pictures by social id: textures loaded so far, and the day's cache folder
// ("fbAvatar" + day of the year) in the writable folder, renewed once a day.
#include <map>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/render/Texture2D.h"

class AvatarCache {
public:
    // Pictures larger than this are refused before decoding (the endpoint serves 100 x 100).
    static constexpr int kMaxAvatarDimension = 1024;

    // Loads the id's picture: the cached file if there is one, else from the profile-picture
    // endpoint. Ids that could name anything but a file in the folder are refused.
    void loadUserAvatar(const std::string& id);
    // Handles the picture bytes of an id (the endpoint's reply).
    void storeAvatarBytes(const std::string& id, const std::string& bytes);
    eng::Texture2D* getTexture(const std::string& id) const;
    // The folder of the day (created when needed), ending in "/".
    std::string getCacheFolder();
    void clear() { textures_.clear(); }

private:
    bool loadFile(const std::string& id, const std::string& path);
    std::map<std::string, eng::RefPtr<eng::Texture2D>> textures_;
};

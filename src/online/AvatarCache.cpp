/*
 * Finds profile pictures by id in memory, then in a day folder on disk, then over the network.
 * loadUserAvatar() runs that search and does not wait for a download; the reply goes to
 * storeAvatarBytes(), which fills textures_ and the folder. File and network bytes both pass
 * through decode(). No arrival is announced: callers ask getTexture() again until it returns a
 * picture.
 */
#include "src/online/AvatarCache.h"

#include "engine/base/Log.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "src/online/Kivlog.h"
#include "src/online/OnlineConfig.h"
#include "src/online/SafeName.h"

namespace {

constexpr const char* kDayKey = "h7basizu89mamts";
constexpr const char* kTagPrefix = "loadUserAvatar";

std::string folderOfDay(int day) { return eng::FileUtils::getInstance().getWritablePath() + "fbAvatar" + std::to_string(day) + "/"; }

// The picture as a texture, or null (bad bytes, or larger than an avatar can be).
eng::Texture2D* decode(const uint8_t* data, size_t size, const std::string& source) {
    int width = 0, height = 0;
    // Bytes without a readable PNG size fail here, so other picture formats never reach the image
    // decoder.
    if (!eng::Image::readPngSize(data, size, &width, &height) || width > AvatarCache::kMaxAvatarDimension ||
        height > AvatarCache::kMaxAvatarDimension) {
        eng::logWarning("avatar %s refused: not a picture of at most %d x %d", source.c_str(),
                        AvatarCache::kMaxAvatarDimension, AvatarCache::kMaxAvatarDimension);
        return nullptr;
    }
    eng::Image image;
    if (!image.initWithImageData(data, size, source)) return nullptr;
    eng::Texture2D* texture = eng::Texture2D::create();
    if (!texture || !texture->initWithImage(std::move(image))) return nullptr;
    return texture;
}

}  // namespace

eng::Texture2D* AvatarCache::getTexture(const std::string& id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : it->second.get();
}

// More than a getter: it stores today's number and, when the day has changed, deletes the previous
// day's folder. The number is tm_yday in UTC, which starts at 0 on 1 January: on going from day 41
// to day 42, "fbAvatar41" is removed and a newly created "fbAvatar42" is returned.
std::string AvatarCache::getCacheFolder() {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    eng::UserDefault& store = eng::UserDefault::getInstance();
    const int today = eng::Clock::utc(eng::Clock::now()).tm_yday;
    const int previous = store.getIntegerForKey(kDayKey, 0);
    // The old number must be read before this line overwrites it, since it names the folder to
    // delete.
    store.setIntegerForKey(kDayKey, today);
    if (previous != today) {
        const std::string old = folderOfDay(previous);
        if (files.isDirectoryExist(old)) files.removeDirectory(old);
        const std::string fresh = folderOfDay(today);
        if (!files.isDirectoryExist(fresh) && files.createDirectory(fresh)) {
            Kivlog::i("create older folder %s", fresh.c_str());
            return fresh;
        }
    }
    // The stored day's folder: today's when the day did not change; the old one (made again)
    // only when today's could not be created.
    const std::string folder = folderOfDay(previous);
    if (!files.isDirectoryExist(folder)) {
        Kivlog::i("don't have older folder");
        if (files.createDirectory(folder)) {
            Kivlog::i("create older folder %s", folder.c_str());
        } else {
            Kivlog::i("can't create older folder %s", folder.c_str());
        }
    } else {
        Kivlog::i("have older folder %s", folder.c_str());
    }
    return folder;
}

// An unreadable or undecodable file gives false and leaves textures_ as it was, which lets
// loadUserAvatar() go on to the download.
bool AvatarCache::loadFile(const std::string& id, const std::string& path) {
    eng::Bytes bytes = eng::FileUtils::getInstance().getDataFromFile(path);
    if (bytes.empty()) return false;
    eng::Texture2D* texture = decode(bytes.data(), bytes.size(), path);
    if (!texture) return false;
    // The map's RefPtr keeps the texture alive for as long as the entry stays, so clear() drops
    // the cache's hold on it.
    textures_[id] = texture;
    return true;
}

void AvatarCache::loadUserAvatar(const std::string& id) {
    if (getTexture(id)) return;
    // The id comes from replies and messages and becomes a file name: id characters only.
    if (!SafeName::isFileKey(id)) {
        eng::logWarning("avatar of an unusable social id refused");
        return;
    }
    const std::string path = getCacheFolder() + id + ".png";
    Kivlog::i("filePath: %s", path.c_str());
    if (eng::FileUtils::getInstance().isFileExist(path)) {
        Kivlog::i("have file in data");
        if (loadFile(id, path)) return;
    }
    Kivlog::i("don't have file in data, load from server");
    eng::HttpRequest* request = new eng::HttpRequest();
    request->setUrl(OnlineConfig::get().avatarServerUrl + id + "/picture?height=100&width=100");
    request->setRequestType(eng::HttpRequest::Type::GET);
    request->setTag(kTagPrefix + id);
    // The callback uses this, so the cache must outlive the request.
    request->setResponseCallback([this, id](eng::HttpClient*, eng::HttpResponse* response) {
        if (!response) return;
        // A failed request or a status other than 200 stores nothing and leaves no trace, so a
        // later loadUserAvatar() for the id asks again.
        if (!response->isSucceed() || response->getResponseCode() != 200) {
            eng::log("response failed");
            eng::log("error buffer: %s", response->getErrorBuffer());
            return;
        }
        storeAvatarBytes(id, response->getResponseDataString());
    });
    eng::HttpClient::getInstance().send(request);
    // Gives up the reference that came with new.
    request->release();
}

void AvatarCache::storeAvatarBytes(const std::string& id, const std::string& bytes) {
    // A PNG begins with the byte 0x89, so a body that opens with "{" is an error text and not a
    // picture.
    if (!bytes.empty() && bytes[0] == '{') {
        eng::logWarning("GameServer::loadUserAvatarComplete - data avatar error");
        return;
    }
    // Checked here as well because this method is public and can be reached without
    // loadUserAvatar(), and the id becomes a file name below.
    if (!SafeName::isFileKey(id)) return;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    eng::Texture2D* texture = decode(data, bytes.size(), "avatar " + id);
    if (!texture) {
        eng::logWarning("avatar of %s does not decode", id.c_str());
        return;
    }
    // Memory comes before the file, so getTexture() has the picture even when writing it to disk
    // fails.
    textures_[id] = texture;
    const std::string path = getCacheFolder() + id + ".png";
    if (!eng::FileUtils::getInstance().isFileExist(path)) eng::FileUtils::getInstance().writeBytesToFile(data, bytes.size(), path);
}

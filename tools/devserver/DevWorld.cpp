/*
 * Seeds the two servers with one consistent set of data computed from fixed tables. The static
 * functions are the source of that data, and the constructor feeds their results to the servers,
 * so a caller can work out the expected values from the same functions. Both servers are already
 * started by their own constructors when the seeding begins.
 */
#include "DevWorld.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "DevPictures.h"
#include "src/online/DesktopApplication.h"
#include "src/online/OnlineConfig.h"

std::vector<DevWorld::PromotedApp> DevWorld::promotedApps() {
    // Image keys differ in their first 8 characters: the cached file is named by them.
    return {{"Garden Hop", "com.hollowmere.dev.gardenhop", "gh01icon-devkey", "gh02ints-devkey"},
            {"Pebble Rush", "com.hollowmere.dev.pebblerush", "pr01icon-devkey", "pr02ints-devkey"},
            {"Lantern Bay", "com.hollowmere.dev.lanternbay", "lb01icon-devkey", "lb02ints-devkey"}};
}

std::vector<int> DevWorld::friendLevels() { return {4, 9, 15}; }

int DevWorld::friendScore(size_t friendIndex, int level) {
    const std::vector<int> levels = friendLevels();
    // The index is checked before it is used, and levels count from 1. Friend 1 has completed 9
    // levels: level 9 gives 900 + 1350 + 70 = 2320, and level 10 gives 0.
    if (friendIndex >= levels.size() || level < 1 || level > levels[friendIndex]) return 0;
    return 900 + 150 * level + 70 * static_cast<int>(friendIndex);
}

std::string DevWorld::appDataBody(bool invitePopup) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    // The length is passed explicitly, so the writer doesn't have to search for a terminator.
    auto member = [&writer](const char* key, const std::string& value) {
        writer.Key(key);
        writer.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
    };
    auto app = [&](const PromotedApp& promoted) {
        writer.StartObject();
        member("appName", promoted.name);
        member("appPackageName", promoted.package);
        member("appLinkIconUrl", promoted.iconKey);
        member("appInterstitialUrl", promoted.interstitialKey);
        writer.EndObject();
    };
    writer.StartObject();
    writer.Key("appData");
    writer.StartObject();
    member("appAdmobBannerId", "dev-admob-banner");
    member("appAdmobIntersId", "dev-admob-inters");
    member("appMopubBannerId", "dev-mopub-banner");
    member("appMopubIntersId", "dev-mopub-inters");
    member("appAppnextMoreGameId", "dev-appnext");
    writer.Key("appIsAdmobEnabled");
    writer.Bool(true);
    writer.EndObject();
    writer.Key("appMore");
    writer.StartArray();
    for (const PromotedApp& promoted : promotedApps()) app(promoted);
    if (invitePopup) app({"Cheat", "", "", ""});  // the element that switches the invitation popup on
    writer.EndArray();
    writer.EndObject();
    return buffer.GetString();
}

DevWorld::DevWorld(const Options& options) : game(options.gamePort), promo(options.promoPort) {
    // The development player: its account exists and asks for the fake session's access token.
    DevGameServer::Account player;
    // This id is also the one put in each seeded friend's list below, which ties those accounts to
    // the player.
    player.fbId = DesktopApplication::kDevUserId;
    player.name = DesktopApplication::kDevUserName;
    player.accessToken = DesktopApplication::kDevAccessToken;
    game.addAccount(player);

    const std::vector<int> levels = friendLevels();
    size_t index = 0;
    for (const auto& [id, name] : DesktopApplication::getInstance().devFriends()) {
        // Only as many friends as there are entries in friendLevels() get an account; further ones
        // are left out, which also keeps levels[index] in range.
        if (index >= levels.size()) break;
        DevGameServer::Account account;
        account.fbId = id;
        account.name = name;
        account.levelComplete = levels[index];
        account.coins = 100 * static_cast<int>(index + 1);
        account.friends = {DesktopApplication::kDevUserId};
        for (int level = 1; level <= levels[index]; ++level) {
            // Stars cycle through 1 to 3, shifted by one for each friend. Friend 0 gets 2, 3 and 1
            // stars on levels 1, 2 and 3, with scores of 1050, 1200 and 1350.
            account.scores[level] = {friendScore(index, level), 1 + (level + static_cast<int>(index)) % 3};
        }
        game.addAccount(account);
        ++index;
    }

    // Filed under the default configuration's app id, so a request must send that same id to find
    // it.
    promo.setAppData(OnlineConfig::defaults().promoAppId, appDataBody(options.invitePopup));
    int seed = 1;
    for (const PromotedApp& app : promotedApps()) {
        // The image keys are the ones appDataBody() lists. An app's icon and interstitial share a
        // seed, and therefore a hue, while the next app gets another.
        promo.addImage(app.iconKey, DevPictures::icon(seed));
        promo.addImage(app.interstitialKey, DevPictures::interstitial(seed));
        ++seed;
    }
}

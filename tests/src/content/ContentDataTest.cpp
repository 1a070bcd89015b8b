// The packaged data the game reads holds what the game relies on: the item catalogue's ids and
// names, every level map (through the real TMX loader and Level), the resource profile's keys and
// particle files, and every sound file a screen plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/formats/LayoutLoader.h"
#include "engine/formats/Plist.h"
#include "engine/formats/TmxLoader.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/platform/FileUtils.h"
#include "src/board/Level.h"
#include "src/board/Pet.h"
#include "src/board/Tile1.h"
#include "src/rules/AlgorithmConnectPet.h"
#include "src/support/Kit.h"
#include "src/support/Profile.h"
#include "support/Fixtures.h"

namespace {

namespace fs = std::filesystem;

// Upper bound of the map loops. The by-number test also asks for one level past it and expects
// none, so adding a map file means raising this number as well.
constexpr int kLevelCount = 80;

// Reads in binary so the bytes arrive unchanged, which the sound test needs for its header checks.
// A file that can't be opened gives an empty string rather than an error, so callers notice it by
// a failed parse or by the size.
std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ContentData : public ::testing::Test {
protected:
    // Drains the shared autorelease pool after each test, so objects one test left there don't
    // live on into the next.
    void TearDown() override { eng::AutoreleasePool::getInstance().clear(); }
};

// ------------------------------------------------------------------------- item catalogue

struct CatalogueEntry {
    // Stays 0 only until the element's own id is stored; the real ids are expected to start at 1.
    int id = 0;
    std::string name;
    std::string picture;
    std::string displayName;
    // 1 for an item offered in the briefing, 0 for one on the item board. The tutorial test relies
    // on this split.
    int booster = 0;
    // Three pack sizes, parallel to price: index 0 holds "quantity1" and "price1", index 2 holds
    // "quantity3" and "price3". A value that is missing or of the wrong type stays 0, which the
    // pack test rejects.
    int quantity[3] = {};
    int price[3] = {};
};

// Turns the JSON array into plain entries, reporting each malformed key as it goes. It returns an
// empty list when the text doesn't parse or isn't an array. Checks here are EXPECT, because a
// gtest ASSERT returns without a value and can't be used in a function that returns one.
std::vector<CatalogueEntry> readCatalogue() {
    std::vector<CatalogueEntry> entries;
    rapidjson::Document doc;
    const std::string text = readText(hmtest::resourcePath("storeItem.json"));
    doc.Parse(text.c_str(), text.size());
    EXPECT_FALSE(doc.HasParseError()) << "storeItem.json does not parse";
    if (doc.HasParseError() || !doc.IsArray()) return entries;
    for (const auto& item : doc.GetArray()) {
        CatalogueEntry e;
        // Every key is read for every element, so every key must be there with its type.
        for (const char* key : {"Item_id", "booster", "quantity1", "price1", "quantity2", "price2", "quantity3", "price3"}) {
            // HasMember comes first in the condition because RapidJSON's operator[] asserts on a
            // key that isn't there.
            EXPECT_TRUE(item.HasMember(key) && item[key].IsInt()) << key << " missing or not an integer";
        }
        for (const char* key : {"Item_Name", "Item_Img", "des", "name disPlay"}) {
            EXPECT_TRUE(item.HasMember(key) && item[key].IsString()) << key << " missing or not a string";
        }
        // An element without a usable id or name can't be looked up, so it is dropped. The failure
        // was already recorded by the checks above, and the remaining elements are still read.
        if (!item.HasMember("Item_id") || !item["Item_id"].IsInt() || !item.HasMember("Item_Name") ||
            !item["Item_Name"].IsString()) {
            continue;
        }
        e.id = item["Item_id"].GetInt();
        e.name = item["Item_Name"].GetString();
        if (item.HasMember("Item_Img") && item["Item_Img"].IsString()) e.picture = item["Item_Img"].GetString();
        if (item.HasMember("name disPlay") && item["name disPlay"].IsString()) e.displayName = item["name disPlay"].GetString();
        if (item.HasMember("booster") && item["booster"].IsInt()) e.booster = item["booster"].GetInt();
        for (int k = 0; k < 3; ++k) {
            // The JSON keys count from 1 and the arrays from 0, hence k + 1: k = 0 reads
            // "quantity1" and "price1".
            const std::string q = "quantity" + std::to_string(k + 1), p = "price" + std::to_string(k + 1);
            if (item.HasMember(q.c_str()) && item[q.c_str()].IsInt()) e.quantity[k] = item[q.c_str()].GetInt();
            if (item.HasMember(p.c_str()) && item[p.c_str()].IsInt()) e.price[k] = item[p.c_str()].GetInt();
        }
        entries.push_back(e);
    }
    return entries;
}

// Returns a pointer into the caller's vector, so it is valid only while that vector lives and
// isn't changed; don't pass a temporary. The first match wins, and an unknown name gives null.
const CatalogueEntry* byName(const std::vector<CatalogueEntry>& entries, const std::string& name) {
    for (const auto& e : entries)
        if (e.name == name) return &e;
    return nullptr;
}

// Same lifetime rule as byName: the pointer belongs to the caller's vector, and an unknown id
// gives null.
const CatalogueEntry* byId(const std::vector<CatalogueEntry>& entries, int id) {
    for (const auto& e : entries)
        if (e.id == id) return &e;
    return nullptr;
}

TEST_F(ContentData, CatalogueHoldsTheNamedItemsUnderTheIdsTheMapAndPrizesUse) {
    const auto entries = readCatalogue();
    ASSERT_FALSE(entries.empty());
    // The map hands out ids 1 to 4 by these names; boosters are offered in the briefing only.
    const struct {
        const char* name;
        int id;  // 0: any id
        int booster;
    } expected[] = {
        {"breakpet", 1, 0}, {"refresh", 2, 0},      {"bomb_c", 3, 0},     {"bomb_r", 4, 0},
        {"bomb_s", 0, 1},   {"+5 Moves", 0, 1},     {"+30 Seconds", 0, 1},
    };
    for (const auto& x : expected) {
        const CatalogueEntry* e = byName(entries, x.name);
        // ASSERT rather than EXPECT, because the lines below dereference the entry.
        ASSERT_NE(e, nullptr) << x.name;
        // A 0 in the table skips the id comparison, so bomb_s and the two "+" boosters may carry
        // any id while their booster flag is still checked.
        if (x.id) {
            EXPECT_EQ(e->id, x.id) << x.name;
        }
        EXPECT_EQ(e->booster, x.booster) << x.name;
    }
    // Ids named by the sign-in ladder (1, 5, 6, 8) and the slot machine (1 to 4) are real items.
    for (int id : {1, 2, 3, 4, 5, 6, 8}) EXPECT_NE(byId(entries, id), nullptr) << "item id " << id;
}

TEST_F(ContentData, CatalogueIdsAndNamesAreUniqueAndPacksAreSellable) {
    const auto entries = readCatalogue();
    std::set<int> ids;
    std::set<std::string> names;
    for (const auto& e : entries) {
        // Slots 16 to 20 of the saved item list carry other state.
        EXPECT_GE(e.id, 1) << e.name;
        EXPECT_LE(e.id, 15) << e.name;
        // insert reports false in second when the value is already in the set, so one pass finds
        // duplicates of both ids and names.
        EXPECT_TRUE(ids.insert(e.id).second) << "id " << e.id << " twice";
        EXPECT_TRUE(names.insert(e.name).second) << e.name << " twice";
        EXPECT_FALSE(e.picture.empty()) << e.name;
        EXPECT_FALSE(e.displayName.empty()) << e.name;
        for (int k = 0; k < 3; ++k) {
            EXPECT_GT(e.quantity[k], 0) << e.name;
            EXPECT_GT(e.price[k], 0) << e.name;
        }
        // Starts at 1 so each pack is compared with the one before it. The price per item is
        // compared by cross-multiplying, which avoids division and rounding: packs of 3 for 30 and
        // 5 for 45 give 45 * 3 = 135 against 30 * 5 = 150, so the bigger pack passes.
        for (int k = 1; k < 3; ++k) {
            EXPECT_GT(e.quantity[k], e.quantity[k - 1]) << e.name;
            EXPECT_GT(e.price[k], e.price[k - 1]) << e.name;
            // A bigger pack never costs more per item.
            EXPECT_LE(e.price[k] * e.quantity[k - 1], e.price[k - 1] * e.quantity[k]) << e.name;
        }
    }
}

// ------------------------------------------------------------------------- level maps

std::string mapPath(int n) { return hmtest::resourcePath("levels/map" + std::to_string(n) + ".tmx"); }

// Opens the map by its resource path, so callers need not set search paths first, unlike the
// by-number test that goes through Level::create. The RefPtr holds its own reference for as long
// as the caller needs the level.
eng::RefPtr<Level> loadLevel(int n) {
    return Level::createWithMap(n, eng::TmxLoader::loadFile(mapPath(n)));
}

// Each map check runs over all maps in one test (one process under ctest), naming the map.
void forEachLevel(const std::function<void(int)>& check) {
    // An ASSERT inside check returns from that call only, so a broken map is reported and the loop
    // still goes on to the next one.
    for (int n = 1; n <= kLevelCount; ++n) {
        // Adds the map's file name to each failure raised while this round runs, so checks without
        // a message of their own can still be traced to a map.
        SCOPED_TRACE("map" + std::to_string(n) + ".tmx");
        check(n);
        // Runs after check has returned and its local references are gone, so objects from one map
        // don't pile up over the whole loop. A check must not keep raw pointers to pooled objects
        // from one round to the next.
        eng::AutoreleasePool::getInstance().clear();
    }
}

TEST_F(ContentData, EveryMapLoadsWithinTheBoardAndTheTileTable) {
    forEachLevel([](int n) {
        // The raw map is inspected first, and the same file is then loaded as a Level below, so a
        // fault in the data shows apart from a fault in building the level.
        const eng::TmxMap map = eng::TmxLoader::loadFile(mapPath(n));
        ASSERT_FALSE(map.empty()) << "map" << n << ".tmx does not load";
        EXPECT_EQ(map.orientation, "orthogonal");
        EXPECT_EQ(map.tileWidth, 90);
        EXPECT_EQ(map.tileHeight, 90);
        // The board is 3 to 8 columns wide and 3 to 9 rows high; both ends are allowed.
        EXPECT_GE(map.width, 3);
        EXPECT_LE(map.width, 8);
        EXPECT_GE(map.height, 3);
        EXPECT_LE(map.height, 9);
        ASSERT_FALSE(map.tileLayers.empty());
        for (const auto& layer : map.tileLayers) {
            EXPECT_EQ(layer.width, map.width) << layer.name;
            EXPECT_EQ(layer.height, map.height) << layer.name;
            // gids and flags are parallel, one entry per cell, so the same index reads both.
            for (size_t i = 0; i < layer.gids.size(); ++i) {
                // Codes run from 0 to 24, with 20 excluded by the next check. In TMX, 0 marks an
                // empty cell, so it passes.
                EXPECT_LE(layer.gids[i], 24u) << layer.name << " cell " << i;
                EXPECT_NE(layer.gids[i], 20u) << layer.name << " cell " << i << " uses the unused code";
                // TMX marks flipped or rotated tiles with high bits of the gid. The loader hands
                // those out separately in flags, so a flipped tile would pass the range check
                // above and has to be caught here.
                EXPECT_EQ(layer.flags[i], 0u) << layer.name << " cell " << i << " is flipped";
            }
        }
        // The level must take over the size of the map it was built from.
        auto level = loadLevel(n);
        ASSERT_TRUE(level);
        EXPECT_EQ(level->width, map.width);
        EXPECT_EQ(level->height, map.height);
    });
}

TEST_F(ContentData, EveryMapHasALimitAScoreTargetAndAFairPowerBar) {
    forEachLevel([](int n) {
        auto level = loadLevel(n);
        ASSERT_TRUE(level);
        // Exactly one of the two limits must be set. With 20 moves and no time this is true !=
        // false and passes; with both set, or neither, the sides are equal and it fails.
        EXPECT_TRUE((level->move > 0) != (level->time > 0.0f)) << "either moves or a time";
        EXPECT_GT(level->targetScore, 0);
        // The first star is the target score itself, and the other two must lie strictly above it
        // in order.
        EXPECT_EQ(level->star1, level->targetScore);
        EXPECT_LT(level->star1, level->star2);
        EXPECT_LT(level->star2, level->star3);
        // The power bar is hidden on levels 1 to 3 and fills from level 4 on.
        if (n <= 3) EXPECT_EQ(level->power, 0);
        else EXPECT_GT(level->power, 0);
        // A level that asks for mud to be cleared must start with some on the board. The same goes
        // for stumps below.
        if (level->clearMud) {
            EXPECT_GT(level->countMud(), 0);
        }
        if (level->clearStumps) {
            EXPECT_GT(level->countStumps(), 0);
        }
    });
}

TEST_F(ContentData, EveryMapFilledWithRandomPetsCanAlwaysFormAChain) {
    forEachLevel([](int n) {
        for (long seed = 1; seed <= 3; ++seed) {
            // A fixed seed for each pair makes a failure repeatable: seed 2 on map 7 gives 2007.
            // Since n stays far below 1000, no two pairs share a seed.
            Kit::seedRandom(seed * 1000 + n);
            auto level = loadLevel(n);
            ASSERT_TRUE(level);
            // Built on a raw pointer to the level, so level is declared first and is therefore
            // destroyed after connect.
            eng::RefPtr<AlgorithmConnectPet> connect = AlgorithmConnectPet::create(level.get());
            // As the board's shuffle does: the first fill, then regenerating fills until a chain of
            // three exists. A map where that takes more than a couple of tries plays badly.
            level->shuffle(false);
            // Done once, after the first fill and before the first search for a chain; the later
            // fills don't repeat it.
            level->clearTileNullFirst();
            // Counts the first fill too, so the loop adds at most four more and stops at five in
            // all.
            int fills = 1;
            while (connect->findHint().empty() && fills < 5) {
                level->shuffle(true);
                ++fills;
            }
            // The loop also ends when the fills run out, so the board is searched once more to
            // tell success from giving up.
            EXPECT_FALSE(connect->findHint().empty()) << "map" << n << " seed " << seed;
        }
    });
}

TEST_F(ContentData, EveryMapTutorialsCanBeFollowed) {
    forEachLevel([](int n) {
        auto level = loadLevel(n);
        ASSERT_TRUE(level);
        // Each step is a list of board cells to link in order; an empty list is a step that only
        // shows text.
        const auto steps = level->loadTutorial();
        // No polyline is dropped, so every step keeps its own text.
        EXPECT_EQ(steps.size(), level->loadTutorialText().size());
        eng::RefPtr<AlgorithmConnectPet> connect = AlgorithmConnectPet::create(level.get());
        for (const auto& step : steps) {
            if (step.empty()) continue;  // a text step
            // A link needs at least two cells, and step[0] is read next.
            ASSERT_GE(step.size(), 2u);
            // The pets to link are placed by the map: one normal colour on linkable cells.
            const Pet* first = level->petAt(step[0].col, step[0].row);
            ASSERT_NE(first, nullptr) << "map" << n << ": no pet on the path's first cell";
            EXPECT_TRUE(first->isPetNormal());
            for (size_t i = 0; i < step.size(); ++i) {
                Pet* pet = level->petAt(step[i].col, step[i].row);
                ASSERT_NE(pet, nullptr) << "map" << n << " path cell " << i;
                // Every pet on the path is compared with the first one, so the whole path has a
                // single colour.
                EXPECT_EQ(pet->id, first->id) << "map" << n << " path cell " << i;
                EXPECT_TRUE(level->tileAt(step[i].col, step[i].row)->isSelectPet());
                // Each cell is checked against the one before it; the first has none. Column and
                // row may each differ by one, so diagonals count: (2,3) to (3,4) passes, (2,3) to
                // (4,3) doesn't. The game's own linking rule is then asked about the same pair.
                if (i > 0) {
                    // Can't be null here, since the previous round asserted that cell's pet.
                    Pet* previous = level->petAt(step[i - 1].col, step[i - 1].row);
                    EXPECT_LE(std::abs(pet->col - previous->col), 1);
                    EXPECT_LE(std::abs(pet->row - previous->row), 1);
                    EXPECT_TRUE(connect->canConnectPet(previous, pet)) << "map" << n << " path link " << i;
                }
            }
        }
        const auto entries = readCatalogue();
        for (const auto& item : level->loadTutorialItem()) {
            // at throws when the key is absent, so an item lesson without a name fails the test
            // instead of being passed over.
            const std::string name = item.info.at("name").asString();
            const CatalogueEntry* e = byName(entries, name);
            ASSERT_NE(e, nullptr) << "map" << n << " teaches the unknown item " << name;
            EXPECT_EQ(e->booster, 0) << "map" << n << ": " << name << " is not on the item board";
            // The target cell must hold a free pet once the board is filled.
            const Tile1* tile = level->tileAt(item.cell.col, item.cell.row);
            ASSERT_NE(tile, nullptr) << "map" << n << ": " << name << " is taught off the board";
            EXPECT_TRUE(tile->containPet() && tile->isSelectPet()) << "map" << n << ": no free pet to drop " << name << " on";
        }
        // Holds a single booster name, empty on levels that teach none.
        if (!level->tutBoosters.empty()) {
            const CatalogueEntry* e = byName(entries, level->tutBoosters);
            ASSERT_NE(e, nullptr) << "map" << n << " teaches the unknown booster " << level->tutBoosters;
            EXPECT_EQ(e->booster, 1);
            EXPECT_FALSE(level->tutsBoostersText.empty());
            // The booster must suit the level's limit: extra moves make sense only where moves are
            // counted, extra seconds only where time runs.
            if (level->tutBoosters == "+5 Moves") {
                EXPECT_GT(level->move, 0);
            }
            if (level->tutBoosters == "+30 Seconds") {
                EXPECT_GT(level->time, 0.0f);
            }
        }
    });
}

TEST_F(ContentData, EveryLevelLoadsByNumberAsTheGameAsksForIt) {
    // The game asks for "levels/map%d.tmx" through the search paths; level 81 does not exist.
    eng::FileUtils& files = eng::FileUtils::getInstance();
    // The search paths belong to a shared object, so they are saved and put back at the end.
    // Everything up to that point uses EXPECT, because an ASSERT would return early and leave the
    // changed paths to later tests.
    const std::vector<std::string> savedPaths = files.getSearchPaths();
    files.setSearchPaths({hmtest::resourcePath("")});
    // Runs one past the last level on purpose: at 80 a level is expected, at 81 null.
    for (int n = 1; n <= kLevelCount + 1; ++n) {
        const eng::RefPtr<Level> level = Level::create(n);
        EXPECT_EQ(level != nullptr, n <= kLevelCount) << "level " << n;
        if (level) {
            EXPECT_EQ(level->levelNumber, n);
        }
    }
    files.setSearchPaths(savedPaths);
}

TEST_F(ContentData, EachItemAndBoosterIsTaughtOnceWhereItFirstComes) {
    // The map gives "breakpet", "refresh", "bomb_c" and "bomb_r" after levels 5, 6, 10 and 11:
    // the next level teaches each; every booster is taught on one level.
    std::map<std::string, std::vector<int>> itemLevels, boosterLevels;
    // A plain loop instead of forEachLevel, as the findings of all maps are gathered first and
    // judged together afterwards.
    for (int n = 1; n <= kLevelCount; ++n) {
        auto level = loadLevel(n);
        ASSERT_TRUE(level) << n;
        for (const auto& item : level->loadTutorialItem()) itemLevels[item.info.at("name").asString()].push_back(n);
        if (!level->tutBoosters.empty()) boosterLevels[level->tutBoosters].push_back(n);
    }
    const std::map<std::string, std::vector<int>> expectedItems = {
        {"breakpet", {6}}, {"refresh", {7}}, {"bomb_c", {11}}, {"bomb_r", {12}}};
    // Comparing the whole map also catches an extra item that isn't in the expected list, not just
    // a missing or moved one.
    EXPECT_EQ(itemLevels, expectedItems);
    for (const char* booster : {"bomb_s", "+5 Moves", "+30 Seconds"}) {
        // Looking up a booster no map teaches inserts an empty list, so it fails here with size 0.
        // The level that teaches it is left open.
        EXPECT_EQ(boosterLevels[booster].size(), 1u) << booster;
    }
}

// ------------------------------------------------------------------------- resource profile

// The frame keys a "SpriteFrame" section gives: a string entry is its own key, a dictionary a
// group whose keys are appended ("animation" entries are animations, not frames).
void collectFrameKeys(const std::string& prefix, const eng::ValueMap& section, std::map<std::string, std::string>& out) {
    // Keys are joined with no separator: a group "pet1" with an entry "normal" gives "pet1normal".
    // Groups may nest to any depth, and values that are neither text nor a dictionary are skipped.
    for (const auto& [key, value] : section) {
        if (value.getType() == eng::Value::Type::STRING) {
            out[prefix + key] = value.asString();
        } else if (value.getType() == eng::Value::Type::MAP && key != "animation") {
            collectFrameKeys(prefix + key, value.asValueMap(), out);
        }
    }
}

// Returns the keys of the sheet's "frames" dictionary. A sheet that is missing or lacks that
// dictionary gives an empty set, so the frames expected from it then show up as missing in the
// caller.
std::set<std::string> framesOfSheet(const std::string& sheet) {
    std::set<std::string> names;
    const eng::ValueMap root = eng::Plist::readDictionaryFile(hmtest::resourcePath(sheet));
    auto it = root.find("frames");
    if (it == root.end() || it->second.getType() != eng::Value::Type::MAP) return names;
    for (const auto& [name, value] : it->second.asValueMap()) names.insert(name);
    return names;
}

TEST_F(ContentData, ProfileHasItsFiveSectionsAndEveryFrameKeyTheBoardAsksFor) {
    const eng::ValueMap profile = eng::Plist::readDictionaryFile(hmtest::resourcePath("profile.plist"));
    for (const char* section : {"Animations", "SpriteFrame", "PlistParticle", "Armature", "Csb"}) {
        auto it = profile.find(section);
        // Stops here if a section is absent, because at below would throw.
        ASSERT_NE(it, profile.end()) << section;
        EXPECT_EQ(it->second.getType(), eng::Value::Type::MAP) << section;
    }
    std::map<std::string, std::string> frames;
    collectFrameKeys("", profile.at("SpriteFrame").asValueMap(), frames);
    // These are the joined keys as collectFrameKeys builds them: group "bomb" with entry "bomb_r"
    // becomes "bombbomb_r".
    std::vector<std::string> wanted = {"flower", "plant", "block", "chaingold", "chainsilver", "mud", "stumps",
                                       "barrierBlock", "barrierlevel1", "barrierlevel2", "bombbomb_r", "bombbomb_c",
                                       "bombbomb_a", "bombbomb_w"};
    for (int i = 1; i <= 5; ++i) {
        wanted.push_back("pet" + std::to_string(i) + "normal");
        wanted.push_back("pet" + std::to_string(i) + "selected");
    }
    // The sprite sheets the start-up loads before the profile hold every frame it names.
    std::set<std::string> sheetFrames;
    // The three sheets are merged into one set, so a frame may come from whichever of them holds
    // it.
    for (const char* sheet : {"res2/pet.plist", "res/slotmachine.plist", "res/objectui.plist"}) {
        const auto names = framesOfSheet(sheet);
        sheetFrames.insert(names.begin(), names.end());
    }
    for (const auto& key : wanted) {
        auto it = frames.find(key);
        ASSERT_NE(it, frames.end()) << "frame key " << key;
        // Follows the chain in two steps: the key must exist in the profile, and the frame it
        // names must exist in a sheet.
        EXPECT_TRUE(sheetFrames.count(it->second)) << key << " names the missing frame " << it->second;
    }
    // Covers the rest of the section too, so a key outside the wanted list can't name a missing
    // frame either.
    for (const auto& [key, frame] : frames) EXPECT_TRUE(sheetFrames.count(frame)) << key << " -> " << frame;
}

TEST_F(ContentData, ProfileNamesEveryEffectNodeAndParticleTheBoardPlays) {
    const eng::ValueMap profile = eng::Plist::readDictionaryFile(hmtest::resourcePath("profile.plist"));
    ASSERT_TRUE(profile.count("Csb") && profile.count("PlistParticle"));
    const eng::ValueMap& csb = profile.at("Csb").asValueMap();
    std::vector<std::string> nodes = {"eatPetById", "eatItemMission", "eatStumps", "bombRow", "bombColumn",
                                      "bombAround", "convertPetToBomb", "shufflePet", "selectPet",
                                      "particleItemMission", "endGame"};
    // Adds "eatPet1" to "eatPet5", one effect for each pet colour.
    for (int i = 1; i <= 5; ++i) nodes.push_back("eatPet" + std::to_string(i));
    for (const auto& key : nodes) {
        auto it = csb.find(key);
        ASSERT_NE(it, csb.end()) << "effect node " << key;
        const std::string path = it->second.asString();
        // Looks only at the extension; the files themselves are loaded in the effect node test
        // further down.
        EXPECT_EQ(fs::path(path).extension(), ".csb") << key;
    }
    const eng::ValueMap& particles = profile.at("PlistParticle").asValueMap();
    ASSERT_TRUE(particles.count("NewTail2"));
    for (const auto& [key, value] : particles) {
        const std::string path = hmtest::resourcePath(value.asString());
        const eng::ValueMap p = eng::Plist::readDictionaryFile(path);
        ASSERT_FALSE(p.empty()) << key << ": " << value.asString() << " missing or not a dictionary";
        for (const char* field : {"maxParticles", "duration", "emitterType", "angle", "speed", "particleLifespan",
                                  "startParticleSize", "finishParticleSize", "startColorAlpha", "finishColorAlpha",
                                  "gravityx", "gravityy", "maxRadius", "minRadius", "blendFuncSource",
                                  "blendFuncDestination", "textureFileName"}) {
            // EXPECT, so one run lists all the fields a particle file lacks. Gravity and radius
            // fields are both required, whatever the emitter type.
            EXPECT_TRUE(p.count(field)) << key << " lacks " << field;
        }
        // The checks below read these three with at, which throws on a missing key. Their absence
        // was already reported above, so the next file can be tried.
        if (!p.count("maxParticles") || !p.count("emitterType") || !p.count("textureFileName")) continue;
        EXPECT_GT(p.at("maxParticles").asInt(), 0) << key;
        EXPECT_LE(p.at("maxParticles").asInt(), 200) << key;
        const int mode = p.at("emitterType").asInt();
        EXPECT_TRUE(mode == 0 || mode == 1) << key;
        // Textures are named relative to the particle file.
        const fs::path texture = fs::path(path).parent_path() / p.at("textureFileName").asString();
        EXPECT_TRUE(fs::is_regular_file(texture)) << key << " texture " << texture;
    }
}

TEST_F(ContentData, ProfileLoadsOverTheStartUpSheetsAndHandsOutEveryKey) {
    // As the start-up does: the three sheets into the frame cache, then the profile.
    eng::FileUtils& files = eng::FileUtils::getInstance();
    const std::vector<std::string> savedPaths = files.getSearchPaths();
    files.setSearchPaths({hmtest::resourcePath("")});
    // The sheets go in first, so their frames are in the cache by the time the profile is loaded
    // and asked for them.
    for (const char* sheet : {"res2/pet.plist", "res/slotmachine.plist", "res/objectui.plist"}) {
        EXPECT_GT(eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet), 0) << sheet;
    }
    Profile* profile = Profile::getInstance();
    // The profile is a shared instance. Clearing it first keeps keys from an earlier load from
    // satisfying the checks, and clearing it at the end leaves nothing for later tests.
    profile->clear();
    EXPECT_TRUE(profile->loadProfile("profile.plist"));
    // The keys exactly as the tiles, pets and effects compose them.
    for (const char* pet : {"pet1", "pet2", "pet3", "pet4", "pet5"}) {
        EXPECT_NE(profile->spriteFrameForKey(pet, "normal", ""), nullptr) << pet;
        EXPECT_NE(profile->spriteFrameForKey(pet, "selected", ""), nullptr) << pet;
    }
    for (const char* bomb : {"bomb_r", "bomb_c", "bomb_a", "bomb_w"}) {
        // The key is handed over in parts: "bomb" and "bomb_r" stand for the "bombbomb_r" of the
        // profile test above.
        EXPECT_NE(profile->spriteFrameForKey("bomb", bomb, ""), nullptr) << bomb;
    }
    for (const char* key : {"flower", "plant", "block", "chaingold", "chainsilver", "mud", "barrierBlock", "stumps"}) {
        EXPECT_NE(profile->spriteFrameForKey(key, ""), nullptr) << key;
    }
    // Barriers are asked for in two forms, with and without the "level" part, and both must yield
    // a frame for strengths 1 and 2.
    for (const char* strength : {"1", "2"}) {
        EXPECT_NE(profile->spriteFrameForKey("barrier", "level", strength, ""), nullptr) << strength;
        EXPECT_NE(profile->spriteFrameForKey("barrier", strength, ""), nullptr) << strength;
    }
    EXPECT_EQ(profile->particleFileForKey("NewTail2"), "particles/NewTail2.plist");
    // The path is relative and is found through the search paths set above, so this must run
    // before they are restored.
    EXPECT_TRUE(files.isFileExist(profile->particleFileForKey("NewTail2")));
    EXPECT_TRUE(profile->csbPaths().count("shufflePet"));
    profile->clear();
    files.setSearchPaths(savedPaths);
}

TEST_F(ContentData, EffectNodesAreLayoutsOfParticlesAndCarryTheLengthsTheBoardWaits) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    const std::vector<std::string> savedPaths = files.getSearchPaths();
    files.setSearchPaths({hmtest::resourcePath("")});
    const eng::ValueMap profile = eng::Plist::readDictionaryFile(hmtest::resourcePath("profile.plist"));
    ASSERT_TRUE(profile.count("Csb"));
    for (const auto& [key, value] : profile.at("Csb").asValueMap()) {
        // The profile stores these paths relative to the resource folder, so they load only while
        // the search paths point there.
        const eng::LayoutData layout = eng::LayoutLoader::loadFile(value.asString());
        ASSERT_FALSE(layout.empty()) << key << ": " << value.asString();
        // A copy of an effect node keeps only particle systems, armatures and widgets.
        int particles = 0;
        for (const auto& child : layout.root.children) {
            EXPECT_EQ(child.kind, eng::LayoutNodeKind::Particle) << key << " / " << child.name;
            EXPECT_TRUE(files.isFileExist(child.file)) << key << ": " << child.file;
            ++particles;
        }
        // An effect with no children would pass the loop above without a single check, so an empty
        // one is rejected here.
        EXPECT_GT(particles, 0) << key;
    }
    // The board removes these after the length their custom property gives.
    for (const char* key : {"shufflePet", "convertPetToBomb"}) {
        const eng::LayoutData layout = eng::LayoutLoader::loadFile(profile.at("Csb").asValueMap().at(key).asString());
        // Must hold before the conversion below, since std::stof throws on text that doesn't start
        // with a number.
        ASSERT_TRUE(layout.root.hasCustomProperty) << key;
        // The property is text holding a length: "1.5" becomes 1.5 and passes, while "0" fails.
        EXPECT_GT(std::stof(layout.root.customProperty), 0.0f) << key;
    }
    files.setSearchPaths(savedPaths);
}

// ------------------------------------------------------------------------- sounds

TEST_F(ContentData, EverySoundTheGamePlaysIsPackaged) {
    // Kept by hand, so a new sound in a screen has to be added here to be covered.
    std::vector<std::string> sounds = {
        "button_click.mp3", "elec.mp3", "bomb.mp3", "failed.mp3", "jewel_drop.mp3", "success.mp3",
        "star_1.mp3", "star_2.mp3", "star_3.mp3", "sounds_time_warning.mp3", "sounds_time_is_up.mp3",
        "sounds_spin.wav", "sound_buycomplete.mp3", "sound_bonus.mp3", "sound_create_bomb.mp3",
        "sound_eat_all.mp3", "sound_target_full.mp3", "sounds_target_complete.mp3", "sounds_star_award.mp3",
        "sounds_add_booster.mp3", "sound_booster_unlock.mp3", "background.mp3", "music_bonustime.mp3",
        "sound_break.mp3", "sounds_move.mp3", "sounds_cat.mp3", "sounds_spin_out.mp3", "sounds_spin_win.mp3"};
    // Adds "sound_link1.mp3" to "sound_link15.mp3".
    for (int i = 1; i <= 15; ++i) sounds.push_back("sound_link" + std::to_string(i) + ".mp3");
    for (const auto& name : sounds) {
        const std::string bytes = readText(hmtest::resourcePath("sfx/" + name));
        // A missing file reads as an empty string and fails here. The minimum size also guarantees
        // that the header bytes read below exist.
        ASSERT_GT(bytes.size(), 64u) << name << " missing or empty";
        if (fs::path(name).extension() == ".wav") {
            // A WAV file starts with "RIFF", then a four-byte size, then "WAVE", which is why the
            // second check starts at byte 8.
            EXPECT_EQ(bytes.compare(0, 4, "RIFF"), 0) << name;
            EXPECT_EQ(bytes.compare(8, 4, "WAVE"), 0) << name;
        } else {
            // An MPEG audio frame header: eleven sync bits.
            EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFFu) << name;
            // Completes the eleven bits: eight from the first byte and the top three of this one,
            // so 0xFB & 0xE0 = 0xE0 passes. The casts matter because char may be signed, and 0xFF
            // would then compare as -1. A file that opens with an ID3 tag fails, so the sounds
            // must be stored without one.
            EXPECT_EQ(static_cast<unsigned char>(bytes[1]) & 0xE0u, 0xE0u) << name;
        }
        // Effects are short; only the two music loops are long.
        const bool music = name == "background.mp3" || name == "music_bonustime.mp3";
        if (!music) {
            // The limit is 61440 bytes, and a file of exactly that size already fails.
            EXPECT_LT(bytes.size(), 60u * 1024u) << name << " is too long for an effect";
        }
    }
}

}  // namespace

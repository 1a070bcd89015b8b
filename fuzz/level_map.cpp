// A level map text through the level's loading path (the TMX loader, then Level's own checks),
// then the rules that walk the loaded grids: a fill and bounded shuffles, tutorials, blasts.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzInput.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/formats/TmxLoader.h"
#include "src/board/Level.h"
#include "src/board/Pet.h"
#include "src/board/Tile1.h"
#include "src/rules/AlgorithmConnectPet.h"
#include "src/rules/AlgorithmGame.h"
#include "src/rules/BoardShuffle.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = fuzz::text(data, size);
    const eng::TmxMap map = eng::TmxLoader::loadString(text, "", "fuzz");
    if (const eng::RefPtr<Level> level = Level::createWithMap(5, map)) {
        level->loadTutorial();
        level->loadTutorialText();
        level->loadTutorialItem();
        AlgorithmConnectPet* connect = AlgorithmConnectPet::create(level);
        BoardShuffle::shuffleUntilHint(*level, *connect, false, 3);
        level->clearTileNullFirst();
        AlgorithmGame* game = AlgorithmGame::create(level);
        for (Pet* bomb : level->getBombs()) {
            const eng::RefVector<Pet*> victims = game->matchesRemovePetByBomb(bomb);
            game->matchesRemoveMuds(victims);
            game->matchesRemoveStumpsWithBomb(victims);
            game->matchesRemoveChainWithBomb(victims);
            game->matchesRemoveBarrierHort(victims);
            game->matchesRemoveBarrierVert(victims);
        }
        game->matchesEatItemMission();
    }
    eng::AutoreleasePool::getInstance().clear();
    fuzz::forgetFileNames();
    return 0;
}

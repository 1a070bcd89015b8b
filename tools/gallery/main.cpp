// Draws the packaged art through the game's own renderer, for looking at it.
//   hm_gallery --contact OUT.png [--notes PATH]
//       every frame of the three sprite sheets and every loose picture of the art notes' names
//       table, one labelled cell each; several pages are OUT-1.png, OUT-2.png ...
//   hm_gallery --board N OUT.png [--board N OUT.png]... [--hud] [--seed S]
//       level N opened as the game opens it, drawn on the 720 x 960 start-up frame on its first
//       frame with the Hud, the tutorials and the effects hidden; with --hud, everything as it
//       shows 1.5 s later.
// Saved data goes to a scratch folder next to the build (or $HM_WRITABLE_DIR), never the player's.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/hosts/HeadlessHost.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/nodes/SceneRenderer.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "src/shell/AppDelegate.h"
#include "tools/gallery/BoardShot.h"
#include "tools/gallery/ContactSheet.h"
#include "tools/gallery/GalleryArt.h"

namespace {

struct Arguments {
    std::string contact;
    std::string notes;
    std::vector<std::pair<int, std::string>> boards;
    bool hud = false;
    long seed = 1;
};

int usage() {
    std::fprintf(stderr,
                 "usage: hm_gallery --contact OUT.png [--notes PATH]\n"
                 "       hm_gallery --board N OUT.png [--board N OUT.png]... [--hud] [--seed S]\n");
    return 2;
}

bool parseNumber(const char* text, long* out) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (end == text || *end != '\0') return false;
    *out = value;
    return true;
}

bool parse(int argc, char** argv, Arguments* args) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const int left = argc - i - 1;
        long number = 0;
        if (arg == "--contact" && left >= 1) {
            args->contact = argv[++i];
        } else if (arg == "--notes" && left >= 1) {
            args->notes = argv[++i];
        } else if (arg == "--board" && left >= 2 && parseNumber(argv[i + 1], &number) && number > 0 &&
                   number < 100000) {
            args->boards.emplace_back(int(number), argv[i + 2]);
            i += 2;
        } else if (arg == "--seed" && left >= 1 && parseNumber(argv[i + 1], &number)) {
            args->seed = number;
            ++i;
        } else if (arg == "--hud") {
            args->hud = true;
        } else {
            return false;
        }
    }
    return !args->contact.empty() || !args->boards.empty();
}

bool writeContactSheets(const Arguments& args) {
    // The notes sit beside the packaged Resources folder, wherever the search paths found it.
    const std::string profile = eng::FileUtils::getInstance().fullPathForFilename("profile.plist");
    const std::string notes =
        args.notes.empty() ? profile.substr(0, profile.rfind('/') + 1) + "../docs/content-art.md" : args.notes;
    const std::vector<gallery::ArtEntry> entries = gallery::allArt(notes);
    const std::vector<eng::Image> pages = gallery::renderContactSheets(entries);
    bool ok = !pages.empty();
    for (size_t p = 0; p < pages.size(); ++p) {
        const std::string path = gallery::pagePath(args.contact, int(p), int(pages.size()));
        if (pages[p].saveToFile(path)) eng::log("gallery: contact sheet page %zu in %s", p + 1, path.c_str());
        else ok = false;
    }
    eng::log("gallery: %zu pictures on %zu pages", entries.size(), pages.size());
    return ok;
}

bool writeBoard(eng::HeadlessHost& host, eng::SceneRenderer& renderer, int level, const std::string& out,
                bool hud) {
    gallery::BoardShot shot;
    if (!shot.open(host, level)) return false;
    // The Hud's bars slide in; a second and a half lets them arrive (and the opening shuffle's
    // swirl end), still before the first hint.
    if (hud) host.run(90);
    else shot.hideOverlays();
    const bool ok = shot.draw(renderer).saveToFile(out);
    if (ok) eng::log("gallery: level %d in %s", level, out.c_str());
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!parse(argc, argv, &args)) return usage();
    if (!std::getenv("HM_WRITABLE_DIR")) {
        eng::FileUtils::getInstance().setWritablePath(eng::FileUtils::getInstance().getExecutableFolder() +
                                                      "../gallery-data/");
    }

    eng::SceneRenderer renderer;
    renderer.install();
    AppDelegate::Options options;
    options.level = AppDelegate::kNoScene;  // no level at start: each board opens its own
    options.seed = args.seed;
    AppDelegate app(options);
    eng::HeadlessHost host(app);
    if (!host.launch()) return 1;

    bool ok = true;
    if (!args.contact.empty()) ok = writeContactSheets(args) && ok;
    for (const auto& [level, out] : args.boards) ok = writeBoard(host, renderer, level, out, args.hud) && ok;

    eng::Director::getInstance()->reset();
    eng::AutoreleasePool::getInstance().clear();
    renderer.uninstall();
    return ok ? 0 : 1;
}

// hm_dev_server [--port N] [--no-invite-popup]: the development game server (with the profile
// pictures) on 127.0.0.1:N and the cross-promotion server on N+1, seeded with the development
// player's friends, levels, scores and promoted apps, until interrupted. Prints the environment
// to start the game against it.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "DevWorld.h"

namespace {

void usage() { std::fprintf(stderr, "usage: hm_dev_server [--port N] [--no-invite-popup]\n"); }

}  // namespace

int main(int argc, char** argv) {
    DevWorld::Options options;
    options.gamePort = 8780;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            char* end = nullptr;
            const long port = std::strtol(argv[++i], &end, 10);
            if (*end || port < 1 || port > 65534) {
                usage();
                return 2;
            }
            options.gamePort = static_cast<int>(port);
        } else if (arg == "--no-invite-popup") {
            options.invitePopup = false;
        } else {
            usage();
            return 2;
        }
    }
    options.promoPort = options.gamePort + 1;

    // Block the stop signals before the servers start their threads, then wait for one here.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    DevWorld world(options);
    if (!world.isListening()) {
        std::fprintf(stderr, "hm_dev_server: ports %d and %d on 127.0.0.1 are not free (try --port)\n", options.gamePort,
                     options.promoPort);
        return 1;
    }
    std::printf("Development servers on 127.0.0.1 (Ctrl-C stops them). Start the game with:\n\n"
                "  HM_DEV_MODE=1 HM_GAME_SERVER_URL=%s HM_AVATAR_SERVER_URL=%s HM_PROMO_SERVER_URL=%s tools/run.sh\n\n",
                world.gameUrl().c_str(), world.avatarUrl().c_str(), world.promoUrl().c_str());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stop, &signal);
    std::printf("stopping\n");
    return 0;
}

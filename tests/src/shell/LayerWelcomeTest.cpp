// The title's three ways on to the menu, through the real title and menu scenes and the
// navigator: logged out at once; logged in once the game-server login has answered; and the
// 10-second bound when that server never answers.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "src/online/KivFacebook.h"
#include "src/shell/LayerMenu.h"
#include "src/shell/LayerWelcome.h"
#include "src/shell/Navigator.h"
#include "tests/src/shell/ShellFixture.h"
#include "DevGameServer.h"

using namespace eng;

namespace {

// A loopback port that takes connections and never answers them.
class SilentServer {
public:
    SilentServer() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 ||
            ::listen(fd_, 8) != 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
    }
    ~SilentServer() {
        if (fd_ >= 0) ::close(fd_);
    }
    std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/gameservice4/"; }
    bool isListening() const { return port_ > 0; }

private:
    int fd_ = -1;
    int port_ = 0;
};

class LayerWelcomeTest : public shelltest::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        LayerWelcome::resetWaitForTests();
        navigator.setScene(Navigator::Screen::Title, [] { return LayerWelcome::createScene(); });
        navigator.setScene(Navigator::Screen::Menu, [] { return LayerMenu::createScene(); });
        previous_ = Navigation::set(&navigator);
    }
    void TearDown() override {
        Navigation::set(previous_);
        ShellTest::TearDown();
    }
    LayerWelcome* title() const {
        Scene* scene = director()->getRunningScene();
        if (!scene) return nullptr;
        for (Node* child : scene->getChildren())
            if (auto* t = dynamic_cast<LayerWelcome*>(child)) return t;
        return nullptr;
    }
    bool menuShows() const {
        Scene* scene = director()->getRunningScene();
        if (!scene || director()->isInTransition()) return false;
        for (Node* child : scene->getChildren())
            if (dynamic_cast<LayerMenu*>(child)) return true;
        return false;
    }
    // Opens the title and runs frames until it starts leaving; returns that frame (or -1).
    int framesUntilLeaving(int limit) {
        navigator.openTitle();
        for (int frame = 1; frame <= limit; ++frame) {
            frames(1);
            if (title() && title()->isLeaving()) return frame;
            HttpClient::getInstance().waitForActivity(1);
        }
        return -1;
    }
    // Frames from the start of the leaving to the menu on screen, and the fade seen on the way.
    int framesToMenu(float* fade) {
        for (int frame = 1; frame <= 400; ++frame) {
            frames(1);
            if (auto* t = dynamic_cast<TransitionFade*>(director()->getDrawnScene())) *fade = t->getDuration();
            if (menuShows()) return frame;
        }
        return -1;
    }
    // A session the application already has (as after a login in an earlier run).
    void beLoggedIn() {
        KivFacebook::getInstance()->login(nullptr, nullptr);
        runUntil([] { return KivFacebook::getInstance()->isLoggedIn(); });
        ASSERT_TRUE(KivFacebook::getInstance()->isLoggedIn());
    }

    Navigator navigator;

private:
    Navigation* previous_ = nullptr;
};

TEST_F(LayerWelcomeTest, LoggedOutTheTitleLeavesAtOnceAndTheMenuComesAfterTheLogoAndTheFade) {
    const int leaving = framesUntilLeaving(700);
    ASSERT_GT(leaving, 0);
    EXPECT_LE(leaving, 32);  // the player's data is ready at 0.5 s; nothing else is waited for
    EXPECT_TRUE(title()->isUserDataReady());
    float fade = 0;
    const int toMenu = framesToMenu(&fade);
    // 2 s of logo, then the 0.5 s fade (a frame or two for the scene changes).
    EXPECT_GE(toMenu, 150);
    EXPECT_LE(toMenu, 153);
    EXPECT_FLOAT_EQ(fade, 0.5f);
}

TEST_F(LayerWelcomeTest, LoggedInTheTitleWaitsForTheGameServerLogin) {
    DevGameServer server;
    ASSERT_TRUE(server.isListening());
    OnlineConfig::get().gameServerUrl = server.baseUrl();
    OnlineConfig::get().avatarServerUrl = server.avatarUrl();  // the login completes with the picture
    beLoggedIn();
    const int leaving = framesUntilLeaving(700);
    ASSERT_GT(leaving, 0);
    EXPECT_LT(leaving, 600);
    EXPECT_TRUE(title()->isUserDataReady());
    EXPECT_GE(server.count("POST", "account/fblogin"), 1);
    float fade = 0;
    EXPECT_GT(framesToMenu(&fade), 0);
}

TEST_F(LayerWelcomeTest, AServerThatNeverAnswersHoldsTheTitleTenSecondsAndNoLonger) {
    SilentServer silent;
    ASSERT_TRUE(silent.isListening());
    OnlineConfig::get().gameServerUrl = silent.baseUrl();
    beLoggedIn();
    const int leaving = framesUntilLeaving(700);
    EXPECT_FALSE(title() && title()->isUserDataReady());
    // More than 10 s of 1/60 s frames: frame 601 at the earliest (float sums may take one more).
    EXPECT_GE(leaving, 601);
    EXPECT_LE(leaving, 602);
    float fade = 0;
    EXPECT_GT(framesToMenu(&fade), 0);
}

}  // namespace

/*
 * Drives the exit dialog through the back-key handler, and the promoted-app list that can add a
 * picture to it. The dialog cases call exitAlert, find the board in the scene by its tag, then
 * step frames so that the animation has ended before scale and opacity are read. Promotion needs
 * two things in order: picture files in the cache, then the app list that refers to them. The
 * renderer is installed just around a screenshot and removed again before the test goes on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "OnlineScreenFixture.h"
#include "engine/nodes/LayerColor.h"
#include "engine/nodes/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "src/online/ExitDialog.h"
#include "src/online/KivUtils.h"
#include <rapidjson/document.h>

namespace {

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class ExitDialogTest : public OnlineScreenFixture {
protected:
    void SetUp() override {
        OnlineScreenFixture::SetUp();
        scene()->addChild(eng::LayerColor::create(eng::Color4B(40, 90, 140, 255)));
    }
    // One promoted app whose pictures are already cached.
    void promoteOneApp() {
        const std::string picture = fileBytes(hmtest::resourcePath("FB_ShareImage.png"));
        for (const char* key : {"ICONicon0001", "INTEinter0001"}) {
            // The temporary stream closes at the end of this statement, so both pictures are
            // complete on disk before handleAppData runs. The file keys are the same strings that
            // the JSON gives as picture URLs.
            std::ofstream(KivAppsLinked::imageFilePath(key), std::ios::binary) << picture;
        }
        rapidjson::Document doc;
        doc.Parse(R"({"appMore":[{"appName":"Pet Garden","appPackageName":"com.example.petgarden","appLinkIconUrl":"ICONicon0001","appInterstitialUrl":"INTEinter0001"}]})");
        KivAppsLinked::getInstance()->handleAppData(doc);
    }
    // Looked up afresh on each call. The result is null when no child has the tag or when that
    // child is not a Scale9Sprite.
    eng::Scale9Sprite* board() { return dynamic_cast<eng::Scale9Sprite*>(scene()->getChildByTag(ExitDialog::kDialogTag)); }
};

TEST_F(ExitDialogTest, TheBackKeyTwiceOpensThenClosesTheDialog) {
    KivUtils::getInstance()->exitAlert();
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(board()->getContentSize().height, 370);
    frames(10);
    EXPECT_FLOAT_EQ(board()->getScaleX(), 1.0f);
    EXPECT_EQ(scene()->getChildByTag(ExitDialog::kDarkLayerTag)->getOpacity(), 150);
    renderer.install();
    frames(1);
    ASSERT_TRUE(renderer.saveScreenshot((std::filesystem::path(HM_BINARY_DIR) / "online_exit_dialog.png").string()));
    renderer.uninstall();
    KivUtils::getInstance()->exitAlert();
    // The open state ends at once, while the dark layer still needs frames to fade from 150 to 0.
    EXPECT_FALSE(ExitDialog::isOpen());
    frames(12);
    EXPECT_EQ(scene()->getChildByTag(ExitDialog::kDarkLayerTag)->getOpacity(), 0);
    // Searching by type also finds a board that stayed in the scene under another tag.
    for (eng::Node* child : scene()->getChildren()) EXPECT_EQ(dynamic_cast<eng::Scale9Sprite*>(child), nullptr);
}

TEST_F(ExitDialogTest, WithAPromotedAppTheBoardHoldsItsInterstitial) {
    promoteOneApp();
    KivUtils::getInstance()->exitAlert();
    ASSERT_NE(board(), nullptr);
    EXPECT_EQ(board()->getContentSize().height, 700);
    frames(10);
    renderer.install();
    frames(1);
    ASSERT_TRUE(renderer.saveScreenshot((std::filesystem::path(HM_BINARY_DIR) / "online_exit_dialog_promo.png").string()));
    renderer.uninstall();
}

TEST_F(ExitDialogTest, ThePromotionIconIsNamedWithItsInstallLinkAndNeedsItsCachedPicture) {
    EXPECT_EQ(KivAppsLinked::getInstance()->getMoreIconWithNewImage(), nullptr);  // no app yet
    promoteOneApp();
    eng::Node* icon = KivAppsLinked::getInstance()->getMoreIconWithNewImage();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getName(), OnlineConfig::get().attributionLinkUrl + "com.example.petgarden?pid=Hollowmere");
    app().setInstalledPackages({"com.example.petgarden"});
    EXPECT_EQ(KivAppsLinked::getInstance()->getMoreInterstitials(1.0f), nullptr);  // nothing left to promote
}

}  // namespace

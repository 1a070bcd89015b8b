#pragma once
// The dialog the back key opens on the menu: "Are you sure ?", "Do you want to quit ?", No and
// Yes, on a dark layer, with the promoted app's interstitial when there is one.
namespace eng {
class Node;
}

class ExitDialog {
public:
    static constexpr int kDialogTag = 1239;
    static constexpr int kDarkLayerTag = 1240;
    static constexpr const char* kFont = "torvena/cambria.ttf";

    // Opens the dialog in the running scene, or closes it when it is open.
    static void toggle();
    static bool isOpen();

private:
    static void open(eng::Node* scene);
    static void close(eng::Node* scene);
};

#pragma once
// The chain the player draws: which pet may join next (links across barriers and around
// corners), shrinking when the finger goes back, the line between chained pets, and the hint.
#include <functional>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/RefVector.h"

namespace eng {
class Node;
class Sprite;
}
class Level;
class Pet;
class Tile1;

class AlgorithmConnectPet : public eng::Ref {
public:
    // Asked whether `pet` may take place `place` (0 for the first pet) in the chain; the level's
    // tutorial answers it. The default accepts every pet.
    using TutorialCheck = std::function<bool(Pet* pet, int place)>;

    static AlgorithmConnectPet* create(Level* level);
    bool init(Level* level);
    void setTutorialCheck(TutorialCheck check);

    // Whether the link between two pets at most one column and one row apart is open.
    bool canConnectPet(Pet* a, Pet* b) const;
    bool canConnectPetLeftRight(Pet* a, Pet* b) const;
    bool canConnectPetTopBot(Pet* a, Pet* b) const;
    bool canConnectPetCrossTopLeft_BotRight(Pet* a, Pet* b) const;
    bool canConnectPetCrossBotLeft_RightTop(Pet* a, Pet* b) const;

    // Offers a pet to the chain; `visual` false (the hint search) animates and sounds nothing.
    void matchesConnectPet(Pet* pet, bool visual);
    // Brings the line in step with the chain, drawing into `layer`.
    void addLine(eng::Node* layer);
    // Un-animates every chained pet and empties the chain.
    void unSelectPet();
    void removeLine();
    // A chain of three or more the player could draw (greedy, first window in scan order), or empty.
    eng::RefVector<Pet*> findHint();

    const eng::RefVector<Pet*>& getChain() const { return chain_; }
    // Empties the chain without touching the pets (a released chain is handed to the turn).
    void clearChain() { chain_.clear(); }
    size_t lineCount() const { return lines_.size(); }

private:
    bool edgeRightOpen(int col, int row) const;
    bool edgeBottomOpen(int col, int row) const;
    bool holdsPet(int col, int row) const;
    bool tutorialAccepts(Pet* pet, int place) const;
    void playLinkSound() const;

    eng::RefPtr<Level> level_;
    eng::RefVector<Pet*> chain_;
    eng::RefVector<eng::Sprite*> lines_;
    TutorialCheck tutorialCheck_;
};

#pragma once
// What the built-in player does on the character creator screen: a short
// round of a player's play there, then back to the menu. It steps an outfit
// category and a preset, points the picker at the new piece, touches the
// colour square, spins the character with a quick swipe and presses back,
// all through the same presses and strokes a person makes. Each visit picks
// other categories and another colour.
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace limber {

class InputSystem;
class Runtime;

class CreatorVisit {
public:
    static constexpr const char* sceneName = "CharacterCreator";
    // After every this many completed levels the player goes home, and from the
    // main menu it looks in on the creator before playing on.
    static constexpr int levelsPerCreatorVisit = 5;

    explicit CreatorVisit(Runtime& runtime) : runtime_(runtime) {}

    // Called at each level-complete panel: whether to press home instead of next.
    bool goHomeAfterLevel();
    // Called at each arrival at the main menu: whether to press Create this time.
    bool chooseCreator();
    // On the creator screen: feeds the next gesture when due. False when the
    // screen is not the creator's.
    bool pump(InputSystem& input, double now, double reaction);

    int visits() const { return visits_; }

private:
    enum class Kind { Press, Tap, Swipe };
    struct Gesture {
        Kind kind;
        std::string path;
        glm::vec2 from{0.5f}, to{0.5f};
    };
    void plan();
    bool start(InputSystem& input, const Gesture& g);

    Runtime& runtime_;
    int levelsDone_ = 0;
    bool wentHome_ = false;
    int visits_ = 0;
    std::vector<Gesture> plan_;
    size_t next_ = 0;
    bool planned_ = false;
    double actAt_ = -1;
    // A swipe under way.
    bool swiping_ = false;
    double swipeStart_ = 0;
    glm::vec2 swipeFrom_{0.f}, swipeTo_{0.f};
};

} // namespace limber

#pragma once
// What the shop's tiles and action buttons say about each item: its price
// while it is locked, "Owned" once it is the player's, "Worn" for the one the
// level character wears; a frame around the tile on preview; and the wear
// button saying "Wear" until the item is worn and "Worn" after; a tile with no
// item in the catalogue is hidden. It only
// reads the catalogue and the stored selection: the shop's rules stay in
// ShopManager.
#include "engine/core/Component.h"
#include "game/services/CharacterItemType.h"
#include "game/services/CharacterType.h"

#include <array>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace limber {

class Image;
class Text;

enum class TileState { Locked, Owned, Worn };

class ShopTiles : public Component {
public:
    // Chip colours for the three states; the chip of a locked item keeps its own.
    glm::vec4 ownedColor{0.16f, 0.4f, 0.75f, 0.9f};
    glm::vec4 wornColor{0.1f, 0.55f, 0.25f, 0.95f};

    // The state of an item of the shop's current character, as its tile shows it.
    static TileState stateOf(CharacterItemType type, int index);
    // The label of the wear button for the item on preview.
    static const char* wearLabel(TileState state) { return state == TileState::Worn ? "Worn" : "Wear"; }

    void onStart() override;
    void onLateUpdate() override;

private:
    struct Tile {
        Ref<SceneObject> button;
        Ref<Image> chip;
        Ref<Text> amount;
        Ref<SceneObject> coin;
        int index = 0;
        glm::vec4 lockedColor{};
        int shown = -1; // the TileState drawn last, -1 before the first
    };
    struct List {
        CharacterType character = CharacterType::Boy;
        CharacterItemType type = CharacterItemType::Dress;
        Ref<SceneObject> list;
        Ref<SceneObject> highlight;
        std::vector<Tile> tiles;
    };
    void collect(CharacterType character, CharacterItemType type, const Ref<SceneObject>& list);
    void refresh(List& list);

    std::vector<List> lists_;
    Ref<Text> wearText_;
    Ref<SceneObject> priceTag_;
};

} // namespace limber

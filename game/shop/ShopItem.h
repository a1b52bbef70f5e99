#pragma once
// One item of the shop's catalogue, edited in the shop template:
//   {"DressScriptable": "Boy_Sporty", "price": 300}              a dress
//   {"price": 150, "Objects": [{"ref": "Shop/Preview/.../Glasses_2"}]}  glasses or hair
#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace limber {

class LUMO_CharacterObject;
class SceneObject;

struct ShopItem {
    std::shared_ptr<LUMO_CharacterObject> DressScriptable; // dresses only
    std::int32_t price = 0;
    bool IsUnlocked = false; // a copy of the stored flag
    std::vector<Ref<SceneObject>> Objects; // glasses and hair: what shows it on the preview character
};

LIMBER_STRUCT_DECLARE(ShopItem)

} // namespace limber

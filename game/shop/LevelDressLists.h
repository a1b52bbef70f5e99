#pragma once
// On a level's root, next to its LevelManager: hands the level character's
// CustomizeItemApply the dress records of the boy's or the girl's catalogue,
// as the level's IsBoy says, before that component first dresses the
// character. One level template then serves boy and girl levels alike.
//   {"type": "LevelDressLists", "fields": {"apply": {"ref": "PoseLevel/Player", "component": "CustomizeItemApply"},
//                                          "boyDresses": ["Boy_Sporty", ...], "girlDresses": ["Girl_Casual", ...]}}
#include "engine/core/Component.h"

#include <memory>
#include <vector>

namespace limber {

class CustomizeItemApply;
class LUMO_CharacterObject;

class LevelDressLists : public Component {
public:
    Ref<CustomizeItemApply> apply;
    std::vector<std::shared_ptr<LUMO_CharacterObject>> boyDresses;
    std::vector<std::shared_ptr<LUMO_CharacterObject>> girlDresses;

    void onCreate() override;
};

} // namespace limber

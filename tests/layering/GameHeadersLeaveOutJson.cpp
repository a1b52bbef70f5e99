// Compiled as a game file, and must build: the headers a component includes leave the JSON
// library out (they only pass a value on), so that it is compiled only by the files that decode.
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipAssets.h"
#include "engine/core/Component.h"
#include "engine/core/FieldCodec.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeModule.h"
#include "engine/core/StaticInstance.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MaterialCodec.h"
#include "engine/render/TextureCodec.h"
#include "engine/scene/TemplateCodec.h"
#include "engine/settings/StoredSettings.h"
#include "engine/ui/Text.h"
#include "game/character/CharacterRecordFile.h"
#include "game/character/LUMO_CharacterObject.h"
#include "game/creator/DemoCharacterCreator.h"
#include "game/level/LevelManager.h"
#include "game/level/TargetsManager.h"
#include "game/shop/ShopItem.h"
#include "game/ui/UiManager.h"

#ifdef INCLUDE_NLOHMANN_JSON_HPP_
#error "nlohmann/json.hpp reached a header every component includes; include it in the .cpp that decodes"
#endif

int layerProbe() { return 0; }

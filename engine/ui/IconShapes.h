#pragma once
// The game's button icons and its coin, drawn in code from distance fields so
// that the repository carries no art and every icon stays crisp at any size.
//
// Icons are white shapes on transparent pixels: an Image tints them with its
// colour. The coin is drawn in its own golds (tint it white). UI images name
// them in their sprite field, for example {"sprite": "IconGear"}.
//
//   IconGear      settings          IconRestart   circular arrow
//   IconHome      house             IconSkip      skip forward
//   IconBag       shop bag          IconClose     a cross
//   IconMusic     two notes         IconMusicOff  the notes struck through
//   IconSpeaker   speaker, waves    IconSpeakerOff the speaker struck through
//   IconNext      play triangle     IconVideo     a film frame (watch an ad)
//   IconCheck     tick              IconLock      padlock
//   IconPrivacy   shield            IconShirt     a T-shirt (dress up)
//   IconPerson    head and shoulders IconFlag     a flag on its pole
//   Coin          a gold coin
#include "engine/render/Texture.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace limber {

namespace icons {

// Every name makeIcon knows.
const std::vector<std::string>& names();

// The icon as a square texture of `size` pixels; null for an unknown name.
std::shared_ptr<Texture> make(std::string_view name, int size);

} // namespace icons

} // namespace limber

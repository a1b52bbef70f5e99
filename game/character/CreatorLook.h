#pragma once
// The look the player made in the character creator: a character record file
// in the data folder, written by the creator when it is left. The main menu's
// character, the shop's "My look" dress and the level character wearing it all
// read it back here, through the bounded record reader.
#include "game/services/CharacterType.h"

#include <filesystem>
#include <memory>
#include <string>

namespace limber {

class LUMO_CharacterObject;
class Runtime;

namespace CreatorLook {

inline constexpr const char* fileName = "creator_character.json";

// Where the look is kept; empty when the settings live in memory only.
std::filesystem::path file(const Runtime& runtime);

// The look, or none: with `problem` empty when no look has been made yet, else
// saying why the file is not a look the game can wear (unreadable, not JSON,
// names pieces the game does not have, lacks skin or eye colours). The
// details are logged where they are found.
std::shared_ptr<LUMO_CharacterObject> read(Runtime& runtime, std::string* problem);

// The character a look is made for: a body shaped halfway or more towards
// the girl's is the girl's (the records' Gender runs from 0, the boy, to 100).
CharacterType characterOf(const LUMO_CharacterObject& look);

} // namespace CreatorLook

} // namespace limber

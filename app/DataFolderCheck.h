#pragma once
// Why a data folder cannot hold the game's files, said before anything is
// locked or read, so that the message names the real fault (a file where the
// folder should be, a folder that cannot be made or written) rather than a
// symptom of it.
#include <filesystem>
#include <optional>
#include <string>

namespace limber {

// Nothing when the folder exists (or can be made) and can be written. Creates a missing folder.
// The text reads after the folder's name: "is a file, not a folder".
std::optional<std::string> dataFolderProblem(const std::filesystem::path& folder);

} // namespace limber

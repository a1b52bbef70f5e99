#pragma once
// Whole-file writes that survive a crash or power loss at any moment: the
// bytes go to a temporary file beside the target, which is synced, renamed
// over the target, and the folder synced. A reader sees the old file or the
// new one, never a mix. The stored settings write their own file this way too.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace limber::DurableFile {

// "" on success; otherwise what failed ("rename: No space left on device"),
// and the target is untouched.
std::string write(const std::filesystem::path& file, std::string_view bytes);
// Removes the temporary files (FILE.tmp) a run killed mid-write left in folder;
// only for the folder's one owner (the data folder's lock held). How many went.
int removeLeftovers(const std::filesystem::path& folder);
// Renames a damaged file to FILE.damaged-N (the first N free) and returns that
// name; empty when it could not be renamed.
std::filesystem::path keepAside(const std::filesystem::path& file);

// Counts the writes and renames that changed a file of the data folder (the stored
// settings' own flush counts too). Where files live in memory until copied out (the
// browser), the platform copies them out whenever this has moved.
std::uint64_t completedWrites();
void noteCompletedWrite();

} // namespace limber::DurableFile

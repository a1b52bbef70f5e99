#pragma once
// The stored settings: the engine's persistent key-value store of 32-bit ints,
// 32-bit floats and strings. Values live in memory; flush() writes them to one
// file in the data folder. Main thread only (no locks).
//
// File format (`settings.json` in the data folder):
//   LIMBER-SETTINGS 1 <payload length, decimal> <CRC-32 of payload, 8 lowercase hex>\n
//   <payload: toJson() as compact JSON>
// The header must be in exactly that canonical form and the file must end where
// the payload ends, so truncation at any byte, appended bytes and garbage are all
// detected. A damaged or unreadable file is renamed to `settings.json.damaged-N`
// (N = first unused number, earlier kept files are never overwritten), an error
// names the kept file, and play starts from defaults.
//
// Flush is atomic and durable: a temporary file of its own in the same folder,
// fsync, rename over the real file, fsync the folder. A killed flush leaves the
// old or the new file, never a mix, and the next load removes its temporary
// file. Files larger than kMaxFileBytes are kept aside as damaged. Two
// processes writing the same folder are kept apart by DataFolderLock. The destructor does not flush; the runtime flushes on pause
// and quit.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json_fwd.hpp>

namespace limber {

enum class SettingType { Int, Float, String };
std::string_view settingTypeName(SettingType type); // "int", "float", "string"

class StoredSettings {
public:
    using Value = std::variant<int32_t, float, std::string>;
    using Entries = std::map<std::string, Value, std::less<>>;

    static constexpr std::string_view kFileName = "settings.json";
    // Temporary files of a flush are "settings.json.tmp-PID-XXXXXX".
    static constexpr std::string_view kTemporaryInfix = ".tmp-";
    // A larger file is kept aside as damaged, and a flush that would write one is refused.
    static constexpr size_t kMaxFileBytes = 4u << 20;

    // Creates the folder if missing and loads the file. Never throws; problems are
    // logged as errors and the store then starts empty (in memory only if the
    // folder cannot be used).
    explicit StoredSettings(std::filesystem::path dataDir);
    StoredSettings(const StoredSettings&) = delete;
    StoredSettings& operator=(const StoredSettings&) = delete;
    StoredSettings(StoredSettings&&) = default;
    StoredSettings& operator=(StoredSettings&&) = default;

    // $XDG_DATA_HOME/limber (if set to an absolute path), else $HOME/.local/share/limber.
    static std::filesystem::path defaultDataDir();

    // A key that is absent or holds another type reads as the default.
    int32_t getInt(std::string_view key, int32_t def = 0) const;
    float getFloat(std::string_view key, float def = 0.f) const;
    std::string getString(std::string_view key, std::string_view def = "") const;

    // Setting a key replaces its value and its type.
    void setInt(std::string_view key, int32_t value);
    void setFloat(std::string_view key, float value);
    void setString(std::string_view key, std::string_view value);

    bool hasKey(std::string_view key) const;
    void deleteKey(std::string_view key);
    void deleteAll();

    // Writes the store if it changed since the last successful flush. Returns
    // false (and logs an error) on failure; the store stays dirty then. Inside
    // a group the write is held for the group's end and this returns true.
    bool flush();
    bool dirty() const { return dirty_; }

    // One player action as one write: while a group is open, flush() only
    // notes that the action wants to be on disk, and the end of the outermost
    // group writes everything the action changed at once (when a flush was
    // asked for inside). Groups nest; an inner group's end writes nothing.
    // A kill at any moment leaves the file from before the action or after
    // it, never half of it.
    class Group {
    public:
        explicit Group(StoredSettings& settings);
        ~Group();
        Group(const Group&) = delete;
        Group& operator=(const Group&) = delete;

    private:
        StoredSettings& settings_;
    };
    bool inGroup() const { return groupDepth_ > 0; }

    // For tests: called before each step of a file write ("write temporary
    // file", "rename") and after the rename ("renamed"); returning false fails
    // that step as an I/O error would. A test may also end the process there.
    using WriteHook = std::function<bool(std::string_view step)>;
    void setWriteHook(WriteHook hook) { writeHook_ = std::move(hook); }

    const Entries& entries() const { return entries_; }
    static SettingType typeOf(const Value& value);
    // {"KEY": {"type": "int", "value": 3}, ...}, keys sorted. Non-finite floats
    // are written as the strings "NaN", "Infinity", "-Infinity". Strings that are
    // not valid UTF-8 get U+FFFD in place of the bad bytes.
    nlohmann::json toJson() const;

    const std::filesystem::path& dataDir() const { return dir_; }
    std::filesystem::path filePath() const { return dir_ / kFileName; }

private:
    void set(std::string_view key, Value value);
    void load();
    void removeStaleTemporaryFiles();
    void keepAside(const std::string& problem);
    bool writeFile(const std::string& bytes);

    std::filesystem::path dir_;
    Entries entries_;
    bool dirty_ = false;
    int groupDepth_ = 0;
    bool flushHeld_ = false;
    WriteHook writeHook_;
};

// File format helpers, public for tests and tools.
uint32_t crc32(std::string_view data);
std::string frameSettingsPayload(std::string_view payload); // header line + payload

} // namespace limber

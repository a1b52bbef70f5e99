/*
 * Keeps typed settings in memory and stores them as one file: a header line with payload length
 * and checksum, then a JSON object. Construction removes stale temporary files, then loads and
 * decodes the stored one; if that fails a check, it is moved aside and the store starts empty.
 * Setters and deletions change only the map and mark it dirty, while a flush frames the JSON and
 * replaces the file through a temporary one and a rename. Groups hold flushes back until the
 * outermost ends. Encoding and decoding must agree on the header, the entry shape and the size
 * limit.
 */
#include "engine/settings/StoredSettings.h"

#include "engine/core/BoundedFile.h"
#include "engine/core/FloatChars.h"
#include "engine/core/Log.h"
#include "engine/settings/DurableFile.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace limber {

namespace {

using json = nlohmann::json;

constexpr std::string_view kMagic = "LIMBER-SETTINGS";
constexpr int kFormatVersion = 1;
// The 48 bytes are 15 for the magic, a space, one version digit, a space, up to 20 length digits,
// a space, 8 hex digits and the newline. decode reads at most this much to find the header, so a
// longer magic or version must still fit.
constexpr size_t kMaxHeader = 64; // the longest canonical header is 48 bytes

std::string errnoText(int err) { return std::strerror(err); }

// Writing and parsing share this rendering, so a change here also changes which files parseHeader
// accepts. A 2-byte payload gives "LIMBER-SETTINGS 1 2 ", eight hex digits and a newline, 29 bytes
// in all.
std::string headerFor(size_t payloadLength, uint32_t crc) {
    char buf[kMaxHeader];
    const int n = std::snprintf(buf, sizeof buf, "%.*s %d %zu %08x\n", static_cast<int>(kMagic.size()), kMagic.data(),
                                kFormatVersion, payloadLength, static_cast<unsigned>(crc));
    return std::string(buf, static_cast<size_t>(n));
}

struct Header {
    size_t size = 0; // bytes of the header line, newline included
    size_t payloadLength = 0;
    uint32_t crc = 0;
};

// Accepts only the exact canonical header line (no leading zeros, lowercase hex).
std::optional<Header> parseHeader(std::string_view head) {
    const size_t newline = head.find('\n');
    if (newline == std::string_view::npos) return std::nullopt;
    const std::string_view line = head.substr(0, newline + 1);
    const std::string prefix = std::string(kMagic) + " " + std::to_string(kFormatVersion) + " ";
    // A different version number fails here as well, so raising kFormatVersion makes load treat
    // existing files as damaged unless the old version is still parsed.
    if (!line.starts_with(prefix)) return std::nullopt;
    Header h;
    const char* p = line.data() + prefix.size();
    const char* end = line.data() + line.size();
    auto len = std::from_chars(p, end, h.payloadLength);
    if (len.ec != std::errc() || len.ptr == end || *len.ptr != ' ') return std::nullopt;
    auto crc = std::from_chars(len.ptr + 1, end, h.crc, 16);
    if (crc.ec != std::errc()) return std::nullopt;
    // Rendering the numbers again catches what from_chars lets through: "007" parses as 7 but
    // renders as "7", and text after the checksum makes the line differ.
    if (headerFor(h.payloadLength, h.crc) != line) return std::nullopt;
    h.size = line.size();
    return h;
}

// Reads up to n bytes at offset; fewer at end of file. False on a read error.
bool readAt(int fd, size_t offset, size_t n, std::string& out) {
    // pread may return less than asked, so the loop continues from what it has got, and the final
    // resize cuts out to the bytes really read. The caller must compare the size itself to notice
    // an early end of file.
    out.resize(n);
    size_t got = 0;
    while (got < n) {
        const ssize_t r = ::pread(fd, out.data() + got, n - got, static_cast<off_t>(offset + got));
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) return false;
        if (r == 0) break;
        got += static_cast<size_t>(r);
    }
    out.resize(got);
    return true;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t w = ::write(fd, bytes.data(), bytes.size());
        if (w < 0 && errno == EINTR) continue;
        if (w < 0) return false;
        bytes.remove_prefix(static_cast<size_t>(w));
    }
    return true;
}

int fsyncRetry(int fd) {
    int rc;
    do rc = ::fsync(fd);
    while (rc != 0 && errno == EINTR);
    return rc;
}

// Finite floats are written as the shortest decimal that reads back as the same
// float; non-finite ones, which JSON cannot hold, as strings.
json floatToJson(float f) {
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    // Going through the shortest text keeps the stored number short: 0.1f prints as "0.1" and is
    // kept as the double 0.1, while widening it directly would give 0.10000000149011612. The
    // parsed value is used only if it narrows back to f; the sign is compared separately because
    // -0.0 == 0.0.
    const auto written = FloatChars::toChars(buf, buf + sizeof buf, f);
    double d = 0;
    const auto read = FloatChars::fromChars(buf, written.ptr, d);
    if (written.ec == std::errc() && read.ec == std::errc() && static_cast<float>(d) == f &&
        std::signbit(d) == std::signbit(f))
        return d;
    return static_cast<double>(f);
}

std::optional<float> floatFromJson(const json& v) {
    if (v.is_number()) {
        const double d = v.get<double>();
        // Doubles below FLT_MAX + half an ulp still round to a finite float.
        constexpr double kLimit = static_cast<double>(FLT_MAX) + 0x1p103;
        // The comparison is strict because a value exactly at the limit lies halfway between
        // FLT_MAX and 2^128, and rounding to even would turn it into infinity.
        if (!(std::fabs(d) < kLimit)) return std::nullopt;
        return static_cast<float>(d);
    }
    if (v.is_string()) {
        const auto& s = v.get_ref<const std::string&>();
        if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

// The unsigned test comes first because is_number_integer is also true for unsigned values.
// 3000000000 is refused rather than wrapped, and a number stored as floating point, such as 3.0,
// is not taken as an int.
std::optional<int32_t> intFromJson(const json& v) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return static_cast<int32_t>(u);
    }
    if (v.is_number_integer()) {
        const auto i = v.get<int64_t>();
        if (i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max()) return std::nullopt;
        return static_cast<int32_t>(i);
    }
    return std::nullopt;
}

// Accepts just the shape toJson writes, for example {"type": "int", "value": 5}. An additional
// member, an unknown type or a value that does not fit its type gives nullopt, which makes decode
// reject the whole file.
std::optional<StoredSettings::Value> valueFromJson(const json& entry) {
    if (!entry.is_object() || entry.size() != 2 || !entry.contains("type") || !entry.contains("value"))
        return std::nullopt;
    const json& type = entry.at("type");
    const json& value = entry.at("value");
    if (type == "int") {
        if (auto i = intFromJson(value)) return StoredSettings::Value(*i);
    } else if (type == "float") {
        if (auto f = floatFromJson(value)) return StoredSettings::Value(*f);
    } else if (type == "string") {
        if (value.is_string()) return StoredSettings::Value(value.get<std::string>());
    }
    return std::nullopt;
}

// Decodes a whole settings file. Returns the problem, empty when the file is good.
std::string decode(int fd, StoredSettings::Entries& out) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return "could not be read (" + errnoText(errno) + ")";
    if (!S_ISREG(st.st_mode)) return "is damaged (not a regular file)";
    const auto size = static_cast<size_t>(st.st_size);
    if (size > StoredSettings::kMaxFileBytes)
        return "is damaged (" + std::to_string(size) + " bytes, more than the " +
               std::to_string(StoredSettings::kMaxFileBytes) + " a settings file may hold)";
    std::string head;
    if (!readAt(fd, 0, std::min(size, kMaxHeader), head)) return "could not be read (" + errnoText(errno) + ")";
    const auto header = parseHeader(head);
    if (!header) return "is damaged (bad header)";
    // The subtraction cannot wrap, since the header was found within the first size bytes. The
    // check also bounds the payload buffer by kMaxFileBytes before it is allocated.
    if (header->payloadLength != size - header->size) return "is damaged (length does not match its header)";
    std::string payload;
    if (!readAt(fd, header->size, header->payloadLength, payload))
        return "could not be read (" + errnoText(errno) + ")";
    // The file can shrink between fstat and the read, which readAt reports only as fewer bytes.
    if (payload.size() != header->payloadLength) return "is damaged (shorter than its header says)";
    if (crc32(payload) != header->crc) return "is damaged (checksum does not match)";
    // A payload that does not parse becomes a null value here, so the object check below covers
    // both cases.
    const json root = parseBoundedJson(payload).value_or(json());
    if (!root.is_object()) return "is damaged (payload is not a JSON object)";
    for (const auto& item : root.items()) {
        auto value = valueFromJson(item.value());
        if (!value) return "is damaged (bad entry \"" + item.key() + "\")";
        // Entries go straight into out, so a bad entry later on leaves the earlier ones there;
        // load clears the map whenever a problem is returned.
        out.insert_or_assign(item.key(), std::move(*value));
    }
    return {};
}

// Gives null both for a missing key and for a value of another type, so getInt on a key stored as
// a float returns the caller's default instead of converting.
template <class T>
const T* findAs(const StoredSettings::Entries& entries, std::string_view key) {
    const auto it = entries.find(key);
    return it == entries.end() ? nullptr : std::get_if<T>(&it->second);
}

} // namespace

// These words are written to the file as the "type" of an entry and compared in valueFromJson, so
// changing one makes existing files unreadable.
std::string_view settingTypeName(SettingType type) {
    switch (type) {
    case SettingType::Int: return "int";
    case SettingType::Float: return "float";
    case SettingType::String: return "string";
    }
    return "int";
}

// The table holds the effect of eight single-bit steps for each byte value and is built once, on
// the first call. Empty input gives 0, because the starting value and the final XOR cancel out.
uint32_t crc32(std::string_view data) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : data) c = table[(c ^ b) & 0xFFu] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::string frameSettingsPayload(std::string_view payload) {
    return headerFor(payload.size(), crc32(payload)).append(payload);
}

StoredSettings::StoredSettings(std::filesystem::path dataDir) : dir_(std::move(dataDir)) {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec) {
        Log::error("Stored settings folder " + dir_.string() + " could not be created (" + ec.message() +
                   "); settings are kept in memory only");
        return;
    }
    // Loading may throw, for example when memory runs out. Catching it here lets the object still
    // be constructed, and clearing the map avoids keeping half of a file's entries.
    try {
        load();
    } catch (const std::exception& e) {
        entries_.clear();
        Log::error("Stored settings could not be loaded (" + std::string(e.what()) + "); started from defaults");
    }
}

// A relative XDG_DATA_HOME is ignored. Next come HOME and then the password database, so a home of
// /home/u gives /home/u/.local/share/limber; with neither, the folder is relative to the working
// directory.
std::filesystem::path StoredSettings::defaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "limber";
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* pw = ::getpwuid(::getuid());
        home = pw ? pw->pw_dir : nullptr;
    }
    if (!home || !*home) return std::filesystem::path("limber-data");
    return std::filesystem::path(home) / ".local" / "share" / "limber";
}

int32_t StoredSettings::getInt(std::string_view key, int32_t def) const {
    const auto* v = findAs<int32_t>(entries_, key);
    return v ? *v : def;
}

float StoredSettings::getFloat(std::string_view key, float def) const {
    const auto* v = findAs<float>(entries_, key);
    return v ? *v : def;
}

std::string StoredSettings::getString(std::string_view key, std::string_view def) const {
    const auto* v = findAs<std::string>(entries_, key);
    return v ? *v : std::string(def);
}

void StoredSettings::setInt(std::string_view key, int32_t value) { set(key, value); }
void StoredSettings::setFloat(std::string_view key, float value) { set(key, value); }
void StoredSettings::setString(std::string_view key, std::string_view value) { set(key, std::string(value)); }

void StoredSettings::set(std::string_view key, Value value) {
    const auto it = entries_.find(key);
    // Setting an equal value leaves the store clean, so the next flush writes nothing. The type
    // counts too: the int 1 and the float 1 are different values, and the later one replaces the
    // other.
    if (it != entries_.end() && it->second == value) return; // (a NaN float is never equal: it just marks dirty)
    entries_.insert_or_assign(std::string(key), std::move(value));
    dirty_ = true;
}

bool StoredSettings::hasKey(std::string_view key) const { return entries_.find(key) != entries_.end(); }

void StoredSettings::deleteKey(std::string_view key) {
    const auto it = entries_.find(key);
    if (it == entries_.end()) return;
    entries_.erase(it);
    dirty_ = true;
}

void StoredSettings::deleteAll() {
    if (entries_.empty()) return;
    entries_.clear();
    dirty_ = true;
}

SettingType StoredSettings::typeOf(const Value& value) {
    // The case numbers follow the order of the alternatives in Value, so reordering those needs a
    // matching change here.
    switch (value.index()) {
    case 0: return SettingType::Int;
    case 1: return SettingType::Float;
    default: return SettingType::String;
    }
}

json StoredSettings::toJson() const {
    json out = json::object();
    for (const auto& [key, value] : entries_) {
        json v;
        if (const auto* i = std::get_if<int32_t>(&value)) v = *i;
        else if (const auto* f = std::get_if<float>(&value)) v = floatToJson(*f);
        else v = std::get<std::string>(value);
        out[key] = json{{"type", std::string(settingTypeName(typeOf(value)))}, {"value", std::move(v)}};
    }
    return out;
}

// Groups nest by counting: with two open, ending the inner one takes the depth from 2 to 1 and
// writes nothing, and ending the outer one does a single flush if one was asked for meanwhile. The
// settings object must outlive its groups, which keep a reference to it.
StoredSettings::Group::Group(StoredSettings& settings) : settings_(settings) { ++settings_.groupDepth_; }

StoredSettings::Group::~Group() {
    if (--settings_.groupDepth_ > 0 || !settings_.flushHeld_) return;
    settings_.flushHeld_ = false;
    settings_.flush(); // a failure is logged and leaves the store dirty for the next flush
}

// Inside a group, true means only that the flush was noted, not that anything reached the disk.
// Otherwise false means the store stays dirty, so a later flush tries again.
bool StoredSettings::flush() {
    if (groupDepth_ > 0) {
        flushHeld_ = true;
        return true;
    }
    if (!dirty_) return true;
    try {
        // With the replace handler, invalid UTF-8 in a string is written as the replacement
        // character; the default handler would throw, and one bad string would stop every setting
        // from being saved.
        const std::string payload = toJson().dump(-1, ' ', false, json::error_handler_t::replace);
        const std::string bytes = frameSettingsPayload(payload);
        // A file the next launch would refuse is not written: the stored one stays as it is.
        if (bytes.size() > kMaxFileBytes) {
            Log::error("Stored settings flush to " + filePath().string() + " refused (" + std::to_string(bytes.size()) +
                       " bytes, more than the " + std::to_string(kMaxFileBytes) + " a settings file may hold)");
            return false;
        }
        if (!writeFile(bytes)) return false;
    } catch (const std::exception& e) {
        Log::error("Stored settings flush to " + filePath().string() + " failed (" + e.what() + ")");
        return false;
    }
    dirty_ = false;
    return true;
}

bool StoredSettings::writeFile(const std::string& bytes) {
    const auto path = filePath();
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec); // the folder may have been removed meanwhile
    // Each flush has its own temporary file, named after its process, so that two
    // writers never write through the same file and a killed one's leftover is
    // recognised as stale by the next launch.
    std::string tmpName = path.string() + std::string(kTemporaryInfix) + std::to_string(::getpid()) + "-XXXXXX";
    int fd = -1;
    std::filesystem::path tmp;
    // errno is turned into text before close and unlink can change it. The cleanup relies on fd
    // being -1 and tmp being empty whenever there is nothing to close or remove.
    auto fail = [&](const char* step) -> bool {
        const std::string why = errnoText(errno);
        if (fd >= 0) ::close(fd);
        if (!tmp.empty()) ::unlink(tmp.c_str());
        Log::error("Stored settings flush to " + path.string() + " failed (" + step + ": " + why + ")");
        return false;
    };
    // A hook that returns false makes the named step fail as if the system had reported an I/O
    // error. Without a hook, or when it returns true, the real call goes ahead.
    auto hookFails = [&](std::string_view step) {
        if (!writeHook_ || writeHook_(step)) return false;
        errno = EIO;
        return true;
    };
    // mkostemp fills in the X characters inside tmpName, so tmp is copied only afterwards. It
    // creates the file readable by its owner alone, which is why the mode is set explicitly next.
    fd = ::mkostemp(tmpName.data(), O_CLOEXEC);
    if (fd < 0) return fail("create temporary file");
    tmp = tmpName;
    ::fchmod(fd, 0644);
    if (hookFails("write temporary file") || !writeAll(fd, bytes)) return fail("write temporary file");
    if (fsyncRetry(fd) != 0) return fail("fsync temporary file");
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return fail("close temporary file");
    if (hookFails("rename") || ::rename(tmp.c_str(), path.c_str()) != 0) return fail("rename");
    tmp.clear(); // renamed: nothing left to remove
    DurableFile::noteCompletedWrite();
    // From here on the new file is already in place. A failure still returns false because the
    // rename may not survive a power loss, and the store stays dirty so that the next flush writes
    // it again.
    if (hookFails("renamed")) return fail("fsync folder");
    fd = ::open(dir_.empty() ? "." : dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return fail("open folder");
    // EINVAL: the file system cannot sync folders; the rename is as durable as it gets.
    if (fsyncRetry(fd) != 0 && errno != EINVAL) return fail("fsync folder");
    ::close(fd);
    return true;
}

void StoredSettings::removeStaleTemporaryFiles() {
    const std::string prefix = std::string(kFileName) + std::string(kTemporaryInfix);
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(dir_, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        // settings.json.tmp-PID-XXXXXX: a file of a process that still runs may be mid-flush.
        pid_t pid = 0;
        const char* first = name.data() + prefix.size();
        const auto [ptr, err] = std::from_chars(first, name.data() + name.size(), pid);
        // For "settings.json.tmp-4242-aB3xYz" the parsed pid is 4242. Signal 0 sends nothing and
        // only tests whether the process exists; EPERM means it does, under another user. The pid
        // must be positive because kill gives 0 and negative numbers a group meaning. A name
        // without a usable pid counts as stale.
        if (err == std::errc() && ptr != first && pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM)) continue;
        if (::unlink(it->path().c_str()) == 0) Log::info("Stored settings: removed " + name + " left by an interrupted flush");
    }
}

void StoredSettings::load() {
    removeStaleTemporaryFiles();
    const auto path = filePath();
    // O_NONBLOCK keeps the open from waiting for a writer if the path is a FIFO; decode then
    // refuses it as not a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // A missing file is the normal first start and is not reported. On other errors the file
        // is moved away, so that the next flush does not replace content that could not be read.
        if (errno != ENOENT) keepAside("could not be read (" + errnoText(errno) + ")");
        return;
    }
    const std::string problem = decode(fd, entries_);
    ::close(fd);
    if (!problem.empty()) {
        entries_.clear();
        keepAside(problem);
    }
}

// Nothing is thrown or returned on failure: if the rename does not work, the file stays where it
// is, the log says so, and the next successful flush replaces it.
void StoredSettings::keepAside(const std::string& problem) {
    const auto path = filePath();
    std::filesystem::path kept;
    for (int n = 1;; ++n) {
        kept = path;
        kept += ".damaged-" + std::to_string(n);
        struct stat st {};
        if (::lstat(kept.c_str(), &st) != 0) break; // free (or unusable, then the rename says why)
    }
    const std::string what = "Stored settings file " + path.string() + " " + problem;
    if (::rename(path.c_str(), kept.c_str()) == 0) {
        DurableFile::noteCompletedWrite();
        Log::error(what + "; kept it as " + kept.string() + " and started from defaults");
    } else {
        Log::error(what + "; could not keep it as " + kept.string() + " (" + errnoText(errno) +
                   "); started from defaults");
    }
}

} // namespace limber

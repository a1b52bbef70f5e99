/*
 * Tests the settings store through its public calls and through the exact bytes it leaves on disk.
 * The fixture gives each test a fresh folder and a log sink in memory, and its helpers write a
 * settings file, load it with a new store and check whether it was accepted or kept aside. Most
 * round trips follow one path: set values, flush, then read them back with a second StoredSettings
 * on the same folder, since only that shows what reached the disk. Later tests bring in other
 * processes, which flush at the same time or are killed halfway. Loads never report damage by
 * throwing, so the tests look at the log and at the kept files instead.
 */
#include "engine/settings/StoredSettings.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <cctype>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace limber {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;

// Binary mode keeps line ends untouched, so results can be compared byte for byte. A file that
// cannot be opened reads as an empty string.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces whatever the file held. The length comes from the view, so zero bytes inside the data
// are written too.
void writeBytes(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class StoredSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Test name, process id and this counter together keep folders apart, both between tests
        // of one run and between test processes running side by side.
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = fs::temp_directory_path() / ("limber-settings-" + std::string(info->name()) + "-" +
                                            std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        Log::addSink(sink_);
    }
    void TearDown() override {
        Log::removeSink(sink_);
        std::error_code ec;
        // A test may have taken all rights from the folder, and remove_all could not list it then,
        // so the owner's rights come back first. The error code overloads keep a failed cleanup
        // from throwing out of the teardown.
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }

    fs::path file() const { return dir_ / StoredSettings::kFileName; }
    fs::path kept(int n) const { return dir_ / ("settings.json.damaged-" + std::to_string(n)); }

    bool loggedErrorContaining(std::string_view part) const {
        for (const auto& line : sink_->lines())
            if (line.level == LogLevel::Error && line.message.find(part) != std::string::npos) return true;
        return false;
    }
    bool loggedAnyError() const {
        for (const auto& line : sink_->lines())
            if (line.level == LogLevel::Error) return true;
        return false;
    }

    // Writes `bytes` as the settings file and checks that a load starts from
    // defaults, logs an error naming the kept file and keeps the bytes aside
    // under the next free number (earlier kept files stay untouched).
    void expectDamagedLoad(std::string_view bytes) {
        writeBytes(file(), bytes);
        sink_->clear();
        // Kept files are numbered from 1 and stay in the folder, so the count must advance once
        // per damaged load. A test that makes a kept file without this helper would put later
        // calls out of step.
        const int n = ++keptCount_;
        StoredSettings s(dir_);
        EXPECT_TRUE(s.entries().empty());
        EXPECT_EQ(s.getInt("TotalCoins", -7), -7);
        EXPECT_FALSE(fs::exists(file()));
        // A fatal failure here leaves only this helper; the calling test goes on with its next
        // case.
        ASSERT_TRUE(fs::exists(kept(n)));
        EXPECT_EQ(readBytes(kept(n)), bytes);
        EXPECT_TRUE(loggedErrorContaining("kept it as " + kept(n).string())) << "no error naming the kept file";
        if (n > 1) {
            EXPECT_TRUE(fs::exists(kept(n - 1)));
        }
        // The store is empty and unchanged after a damaged load, so this flush succeeds without
        // having anything to write.
        EXPECT_TRUE(s.flush());
    }

    // Takes its bytes from a real flush, so they follow the current format, then deletes the file.
    // The caller starts with an empty folder and holds the only copy.
    std::string validFile() {
        StoredSettings s(dir_);
        s.setInt("TotalCoins", 1200);
        s.setFloat("MusicVolume", 0.25f);
        s.setString("IsPrivacyAccepted", "Yes");
        EXPECT_TRUE(s.flush());
        std::string bytes = readBytes(file());
        fs::remove(file());
        return bytes;
    }

    fs::path dir_;
    std::shared_ptr<MemoryLogSink> sink_ = std::make_shared<MemoryLogSink>();
    int keptCount_ = 0;
};

TEST_F(StoredSettingsTest, RoundTripsEachTypeInMemoryAndOnDisk) {
    const float denormal = std::numeric_limits<float>::denorm_min();
    {
        StoredSettings s(dir_);
        s.setInt("max", std::numeric_limits<int32_t>::max());
        s.setInt("min", std::numeric_limits<int32_t>::min());
        s.setInt("zero", 0);
        s.setFloat("tenth", 0.1f);
        s.setFloat("negzero", -0.0f);
        s.setFloat("denormal", denormal);
        s.setFloat("big", std::numeric_limits<float>::max());
        s.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        // JSON has no number for NaN or the infinities, so these values test the separate text
        // form that the store uses for them.
        s.setFloat("inf", -std::numeric_limits<float>::infinity());
        s.setString("empty", "");
        s.setString("text", "h\xc3\xa9llo \"quoted\"\n\ttab \\ {}");
        s.setString("", "empty key");
        EXPECT_EQ(s.getInt("max"), std::numeric_limits<int32_t>::max());
        EXPECT_EQ(s.getFloat("tenth"), 0.1f);
        EXPECT_EQ(s.getString("text"), "h\xc3\xa9llo \"quoted\"\n\ttab \\ {}");
        EXPECT_TRUE(s.flush());
    }
    StoredSettings s(dir_);
    EXPECT_FALSE(loggedAnyError());
    EXPECT_EQ(s.entries().size(), 12u);
    EXPECT_EQ(s.getInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(s.getInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_TRUE(s.hasKey("zero"));
    EXPECT_EQ(s.getFloat("tenth"), 0.1f);
    EXPECT_EQ(s.getFloat("negzero", 1.f), 0.f);
    // Negative zero compares equal to zero, so the check above would pass even if the sign were
    // lost. The default of 1 there shows that the key was really found.
    EXPECT_TRUE(std::signbit(s.getFloat("negzero")));
    EXPECT_EQ(s.getFloat("denormal"), denormal);
    EXPECT_EQ(s.getFloat("big"), std::numeric_limits<float>::max());
    EXPECT_TRUE(std::isnan(s.getFloat("nan")));
    EXPECT_EQ(s.getFloat("inf"), -std::numeric_limits<float>::infinity());
    EXPECT_EQ(s.getString("empty", "x"), "");
    EXPECT_EQ(s.getString("text"), "h\xc3\xa9llo \"quoted\"\n\ttab \\ {}");
    EXPECT_EQ(s.getString(""), "empty key");
}

TEST_F(StoredSettingsTest, RandomFloatBitPatternsSurviveExactly) {
    // The fixed seed gives the same 3000 bit patterns on each run, so a failing index can be
    // reproduced.
    std::mt19937 rng(7);
    std::vector<float> values;
    {
        StoredSettings s(dir_);
        for (int i = 0; i < 3000; ++i) {
            const uint32_t bits = rng();
            float f;
            std::memcpy(&f, &bits, sizeof f);
            // The comparison below is by bytes, and a NaN read back need not carry the same bits,
            // so NaNs are swapped for an ordinary value.
            if (std::isnan(f)) f = 1.5f;
            values.push_back(f);
            s.setFloat("f" + std::to_string(i), f);
        }
        ASSERT_TRUE(s.flush());
    }
    StoredSettings s(dir_);
    for (int i = 0; i < 3000; ++i) {
        // The unusual default makes a lost key show up as a mismatch.
        const float f = s.getFloat("f" + std::to_string(i), 12345.f);
        ASSERT_EQ(std::memcmp(&f, &values[i], sizeof f), 0) << "index " << i << " value " << values[i];
    }
}

TEST_F(StoredSettingsTest, AbsentKeysReadAsTheDefault) {
    StoredSettings s(dir_);
    EXPECT_EQ(s.getInt("levelAt"), 0);
    EXPECT_EQ(s.getInt("levelAt", 3), 3);
    EXPECT_EQ(s.getFloat("MusicVolume"), 0.f);
    EXPECT_EQ(s.getFloat("MusicVolume", 0.8f), 0.8f);
    EXPECT_EQ(s.getString("IsPrivacyAccepted"), "");
    EXPECT_EQ(s.getString("IsPrivacyAccepted", "No"), "No");
    EXPECT_FALSE(s.hasKey("levelAt"));
    EXPECT_FALSE(loggedAnyError()); // no file yet is not a problem
}

TEST_F(StoredSettingsTest, ReadingAnotherTypeGivesTheDefault) {
    StoredSettings s(dir_);
    s.setInt("i", 5);
    s.setFloat("f", 2.5f);
    s.setString("s", "7");
    // Getters do not convert: the int 5 is not offered as 5.0, nor is the text "7" parsed as a
    // number. Each default differs from the stored value, so a conversion would be noticed.
    EXPECT_EQ(s.getFloat("i", -1.f), -1.f);
    EXPECT_EQ(s.getString("i", "d"), "d");
    EXPECT_EQ(s.getInt("f", -1), -1);
    EXPECT_EQ(s.getString("f", "d"), "d");
    EXPECT_EQ(s.getInt("s", -1), -1);
    EXPECT_EQ(s.getFloat("s", -1.f), -1.f);
    s.setString("i", "now text"); // a write replaces the type
    EXPECT_EQ(s.getInt("i", -1), -1);
    EXPECT_EQ(s.getString("i"), "now text");
    EXPECT_EQ(StoredSettings::typeOf(s.entries().at("i")), SettingType::String);
}

TEST_F(StoredSettingsTest, HasKeyDeleteKeyAndDeleteAll) {
    {
        StoredSettings s(dir_);
        s.setInt("a", 1);
        s.setFloat("b", 1.f);
        s.setString("c", "x");
        EXPECT_TRUE(s.hasKey("a"));
        s.deleteKey("a");
        // Deleting a key that was never set must do nothing and raise no error.
        s.deleteKey("never there");
        EXPECT_FALSE(s.hasKey("a"));
        EXPECT_EQ(s.getInt("a", 9), 9);
        EXPECT_TRUE(s.hasKey("b"));
        ASSERT_TRUE(s.flush());
    }
    {
        StoredSettings s(dir_);
        EXPECT_FALSE(s.hasKey("a"));
        EXPECT_TRUE(s.hasKey("b"));
        EXPECT_TRUE(s.hasKey("c"));
        s.deleteAll();
        EXPECT_TRUE(s.entries().empty());
        ASSERT_TRUE(s.flush());
    }
    // A file with no entries is a valid file: it loads as an empty store and logs no error, unlike
    // a damaged one.
    StoredSettings s(dir_);
    EXPECT_TRUE(s.entries().empty());
    EXPECT_FALSE(loggedAnyError());
}

TEST_F(StoredSettingsTest, PersistsAcrossInstancesOnlyAfterFlush) {
    {
        StoredSettings s(dir_);
        s.setInt("TotalCoins", 400);
        ASSERT_TRUE(s.flush());
        // Destroying the store does not flush it, so 600 is lost and the next store reads the
        // flushed 400.
        s.setInt("TotalCoins", 600); // never flushed
    }
    StoredSettings s(dir_);
    EXPECT_EQ(s.getInt("TotalCoins"), 400);
    EXPECT_FALSE(s.dirty());
}

TEST_F(StoredSettingsTest, ConstructorCreatesMissingFolders) {
    const fs::path nested = dir_ / "a" / "b";
    StoredSettings s(nested);
    EXPECT_TRUE(fs::is_directory(nested));
    s.setInt("x", 1);
    EXPECT_TRUE(s.flush());
    EXPECT_TRUE(fs::exists(nested / "settings.json"));
    EXPECT_EQ(s.filePath(), nested / "settings.json");
}

TEST_F(StoredSettingsTest, FlushOfUnchangedStoreSucceedsWithoutWriting) {
    StoredSettings s(dir_);
    EXPECT_FALSE(s.dirty());
    EXPECT_TRUE(s.flush());
    EXPECT_FALSE(fs::exists(file()));
    s.setInt("a", 1);
    EXPECT_TRUE(s.dirty());
    EXPECT_TRUE(s.flush());
    EXPECT_FALSE(s.dirty());
    // With the file gone, a write would bring it back, so its absence after the next flush proves
    // that nothing was written.
    fs::remove(file());
    EXPECT_TRUE(s.flush()); // unchanged: nothing written
    EXPECT_FALSE(fs::exists(file()));
    s.setInt("a", 1); // same value: still unchanged
    s.deleteKey("absent");
    EXPECT_FALSE(s.dirty());
    // A real change has to write the whole store again, even though the file was removed behind
    // its back.
    s.setInt("a", 2);
    EXPECT_TRUE(s.flush());
    EXPECT_TRUE(fs::exists(file()));
    EXPECT_FALSE(fs::exists(dir_ / "settings.json.tmp"));
}

TEST_F(StoredSettingsTest, FailedFlushLogsErrorAndStaysDirty) {
    StoredSettings s(dir_);
    s.setInt("a", 1);
    fs::remove_all(dir_);
    // A plain file in the folder's place stops the flush for any user, root included, which taking
    // away permissions would not.
    writeBytes(dir_, "a file where the folder was");
    EXPECT_FALSE(s.flush());
    EXPECT_TRUE(loggedErrorContaining("Stored settings flush to " + file().string() + " failed"));
    EXPECT_TRUE(s.dirty());
    fs::remove(dir_);
    EXPECT_TRUE(s.flush()); // the folder is made again
    // The value survived the failed flush in memory, so the retry could still write it.
    EXPECT_EQ(StoredSettings(dir_).getInt("a"), 1);
}

// Flushes inside a group, nested or not, become one write at the outermost end,
// and only when one was asked for.
TEST_F(StoredSettingsTest, AGroupWritesOnceAtItsOutermostEnd) {
    StoredSettings s(dir_);
    std::vector<std::string> renames;
    // The hook is called with the name of each write step and lets it go on by returning true. A
    // write has one rename, so the list counts writes, and "both" records that the two changes
    // were already in the store by then.
    s.setWriteHook([&](std::string_view step) {
        if (step == "rename") renames.push_back(s.getInt("coins", -1) == 1 && s.hasKey("owned") ? "both" : "part");
        return true;
    });
    {
        StoredSettings::Group action(s);
        s.setInt("coins", 1);
        // Inside a group a flush reports success although nothing is on disk yet; the write
        // follows when the outermost group is destroyed.
        EXPECT_TRUE(s.flush());
        {
            StoredSettings::Group inner(s);
            s.setInt("owned", 1);
            EXPECT_TRUE(s.flush());
        }
        EXPECT_TRUE(renames.empty()) << "an inner group wrote";
        EXPECT_FALSE(fs::exists(file()));
    }
    EXPECT_EQ(renames, std::vector<std::string>{"both"});
    EXPECT_FALSE(s.dirty());
    StoredSettings back(dir_);
    EXPECT_EQ(back.getInt("coins"), 1);
    EXPECT_EQ(back.getInt("owned"), 1);

    { // no flush asked for: the changes wait for the next flush, as outside a group
        StoredSettings::Group quiet(s);
        s.setInt("selected", 2);
    }
    // Still one rename: a group that saw no flush call leaves its changes in memory and the store
    // dirty.
    EXPECT_EQ(renames.size(), 1u);
    EXPECT_TRUE(s.dirty());
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(renames.size(), 2u);
}

// A write failed at any step leaves the file as it was, and the store dirty
// so that the next flush writes the whole change.
TEST_F(StoredSettingsTest, AWriteFailedByTheHookLeavesTheOldFile) {
    for (const char* failing : {"write temporary file", "rename"}) {
        SCOPED_TRACE(failing);
        // The first pass ends with "owned" on disk. Without this removal the second pass would
        // load it, and the check that the old file lacks "owned" would fail.
        fs::remove(file());
        StoredSettings s(dir_);
        s.setInt("coins", 5);
        ASSERT_TRUE(s.flush());
        bool fail = true;
        // Returning false makes the named step fail. The flag is captured by reference, so
        // clearing it later lets the same store write normally.
        s.setWriteHook([&](std::string_view step) { return !(fail && step == failing); });
        {
            StoredSettings::Group action(s);
            s.setInt("coins", 1);
            s.setInt("owned", 1);
            s.flush();
        }
        // The log is not cleared between passes, but the step name in the text keeps the first
        // pass's error from satisfying the second.
        EXPECT_TRUE(loggedErrorContaining(std::string("failed (") + failing));
        StoredSettings before(dir_);
        EXPECT_EQ(before.getInt("coins"), 5);
        EXPECT_FALSE(before.hasKey("owned"));
        EXPECT_TRUE(s.dirty());
        fail = false;
        EXPECT_TRUE(s.flush());
        EXPECT_EQ(StoredSettings(dir_).getInt("owned"), 1);
        for (const auto& entry : fs::directory_iterator(dir_))
            EXPECT_EQ(entry.path().filename(), StoredSettings::kFileName) << "a temporary file was left";
    }
}

TEST_F(StoredSettingsTest, FileFormatIsHeaderLineThenJsonPayload) {
    StoredSettings s(dir_);
    s.setInt("levelAt", 3);
    ASSERT_TRUE(s.flush());
    const std::string bytes = readBytes(file());
    const std::string payload = R"({"levelAt":{"type":"int","value":3}})";
    EXPECT_EQ(bytes, frameSettingsPayload(payload));
    char header[64];
    // The header holds the format version, the payload's size in bytes and its CRC-32 as eight
    // lower-case hex digits. The payload here is 36 bytes, so the line starts "LIMBER-SETTINGS 1
    // 36 " and the newline is not counted.
    std::snprintf(header, sizeof header, "LIMBER-SETTINGS 1 %zu %08x\n", payload.size(), crc32(payload));
    EXPECT_EQ(bytes, header + payload);
    EXPECT_EQ(crc32("123456789"), 0xCBF43926u); // the standard CRC-32 check value
}

TEST_F(StoredSettingsTest, ToJsonListsEveryEntryWithItsType) {
    StoredSettings s(dir_);
    s.setInt("TotalCoins", 3);
    s.setFloat("MusicVolume", 0.1f);
    s.setString("sounds_settings_key", "True");
    const json expected = {
        {"MusicVolume", {{"type", "float"}, {"value", 0.1}}},
        {"TotalCoins", {{"type", "int"}, {"value", 3}}},
        {"sounds_settings_key", {{"type", "string"}, {"value", "True"}}},
    };
    // The float 0.1f widened to double is about 0.100000001, which would not equal the 0.1
    // expected here. The store therefore has to write the short decimal that reads back as the
    // same float.
    EXPECT_EQ(s.toJson(), expected);
    // The text form also fixes the key order: keys sort by byte value, so capitals come before
    // lower-case letters.
    EXPECT_EQ(s.toJson().dump(), R"({"MusicVolume":{"type":"float","value":0.1},"TotalCoins":{"type":"int","value":3},)"
                                 R"("sounds_settings_key":{"type":"string","value":"True"}})");
    EXPECT_EQ(settingTypeName(SettingType::Int), "int");
    EXPECT_EQ(settingTypeName(SettingType::Float), "float");
    EXPECT_EQ(settingTypeName(SettingType::String), "string");
}

TEST_F(StoredSettingsTest, FileTruncatedAtEveryByteLoadsDefaultsAndIsKeptAside) {
    const std::string valid = validFile();
    ASSERT_GT(valid.size(), 60u);
    // Length 0 is included: an empty file counts as damaged, while a missing one does not. The
    // full length is left out because it must load.
    for (size_t length = 0; length < valid.size(); ++length) {
        SCOPED_TRACE("truncated to " + std::to_string(length) + " bytes");
        expectDamagedLoad(valid.substr(0, length));
    }
    writeBytes(file(), valid); // the whole file still loads
    sink_->clear();
    StoredSettings s(dir_);
    EXPECT_EQ(s.getInt("TotalCoins"), 1200);
    EXPECT_EQ(s.getFloat("MusicVolume"), 0.25f);
    EXPECT_EQ(s.getString("IsPrivacyAccepted"), "Yes");
    EXPECT_FALSE(loggedAnyError());
}

TEST_F(StoredSettingsTest, EveryChangedByteIsDetected) {
    const std::string valid = validFile();
    for (size_t i = 0; i < valid.size(); ++i) {
        // The masks flip the lowest bit, swap the case of a letter, and invert the whole byte. For
        // the version digit, '1' xor 0x01 gives '0'; for a hex letter in the checksum, 0x20 gives
        // its capital, which must be refused too.
        for (unsigned char mask : {0x01, 0x20, 0xFF}) {
            SCOPED_TRACE("byte " + std::to_string(i) + " xor " + std::to_string(mask));
            std::string bytes = valid;
            bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) ^ mask);
            expectDamagedLoad(bytes);
        }
    }
}

TEST_F(StoredSettingsTest, GarbageFilesLoadDefaultsAndAreKeptAside) {
    const std::string valid = validFile();
    const std::string payload = valid.substr(valid.find('\n') + 1);
    const std::string header = valid.substr(0, valid.find('\n') + 1);
    std::string upperCrc = header;
    // Only the checksum after the last space is changed. The case needs at least one letter among
    // its hex digits, or the header would stay valid, so keep that in mind when changing the
    // values in validFile.
    for (size_t i = header.rfind(' '); i < header.size(); ++i) upperCrc[i] = static_cast<char>(std::toupper(upperCrc[i]));
    std::string zeroPadded = header;
    // A leading zero leaves the payload size the same number, yet the header must match the
    // written form exactly.
    zeroPadded.insert(std::string("LIMBER-SETTINGS 1 ").size(), "0");
    std::string version2 = header;
    version2[std::string("LIMBER-SETTINGS ").size()] = '2';

    // The cases go from no header, through broken or incomplete headers, to a valid file with
    // extra bytes. Of the two huge sizes, one does not fit in 64 bits and the other is the largest
    // value that does, where adding the header's length would wrap around.
    std::vector<std::string> cases = {
        "",
        "\n",
        std::string(1, '\0'),
        std::string(100, '\0'),
        "garbage",
        "{}",
        payload, // JSON without the header
        "LIMBER-SETTINGS\n",
        "LIMBER-SETTINGS 1\n{}",
        "LIMBER-SETTINGS 1 2\n{}",
        "LIMBER-SETTINGS 1 99999999999999999999999 00000000\n{}",
        "LIMBER-SETTINGS 1 18446744073709551615 00000000\n{}",
        "limber-settings 1 2 00000000\n{}",
        header.substr(0, header.size() - 1) + "\r\n" + payload,
        " " + valid,
        valid + "x",
        valid + "\n",
        valid + valid,
        upperCrc + payload,
        zeroPadded + payload,
        version2 + payload,
        std::string(100000, 'L'),
    };
    // A fixed seed keeps the random cases the same from run to run.
    std::mt19937 rng(1234);
    for (size_t length : {1u, 2u, 17u, 64u, 65u, 500u, 4096u}) {
        std::string random(length, '\0');
        for (auto& c : random) c = static_cast<char>(rng());
        cases.push_back(random);
        cases.push_back(header + random); // a plausible header over other bytes
        // The size is right in this case, so it is the checksum that has to reject the bytes.
        cases.push_back("LIMBER-SETTINGS 1 " + std::to_string(length) + " 00000000\n" + random);
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("garbage case " + std::to_string(i));
        expectDamagedLoad(cases[i]);
    }
}

TEST_F(StoredSettingsTest, WellFramedPayloadsWithWrongShapesOrTypesAreDamaged) {
    // The numeric cases sit just past the limits: 2147483648 and -2147483649 are one beyond the
    // int32 range, and 1e39 is above the largest float, about 3.4e38.
    const std::vector<std::string> payloads = {
        "",
        "{",
        "null",
        "[]",
        "3",
        R"("text")",
        R"({"a":1})",
        R"({"a":null})",
        R"({"a":{}})",
        R"({"a":{"type":"int"}})",
        R"({"a":{"value":1}})",
        R"({"a":{"type":"int","value":1,"extra":0}})",
        R"({"a":{"type":"bool","value":true}})",
        R"({"a":{"type":3,"value":1}})",
        R"({"a":{"type":"int","value":"1"}})",
        R"({"a":{"type":"int","value":1.5}})",
        R"({"a":{"type":"int","value":2147483648}})",
        R"({"a":{"type":"int","value":-2147483649}})",
        R"({"a":{"type":"int","value":true}})",
        R"({"a":{"type":"float","value":"1.5"}})",
        R"({"a":{"type":"float","value":1e39}})",
        R"({"a":{"type":"float","value":null}})",
        R"({"a":{"type":"string","value":1}})",
        R"({"a":{"type":"string","value":["x"]}})",
        R"({"good":{"type":"int","value":1},"bad":{"type":"int","value":"x"}})",
        // Keys are read in sorted order: a good entry read before the bad one is dropped too.
        R"({"a_good":{"type":"int","value":1},"b_bad":{"type":"int","value":"x"}})",
    };
    for (size_t i = 0; i < payloads.size(); ++i) {
        SCOPED_TRACE("payload " + payloads[i]);
        // The frame gives the right size and checksum, so only the checks on the JSON itself can
        // refuse these payloads.
        expectDamagedLoad(frameSettingsPayload(payloads[i]));
    }
    // The same framing around a good payload loads.
    writeBytes(file(), frameSettingsPayload(R"({"a":{"type":"float","value":2},"b":{"type":"float","value":"-Infinity"}})"));
    StoredSettings s(dir_);
    // A whole number is accepted for a float entry, while the reverse, 1.5 for an int, is among
    // the refused payloads.
    EXPECT_EQ(s.getFloat("a"), 2.f);
    EXPECT_EQ(s.getFloat("b"), -std::numeric_limits<float>::infinity());
}

TEST_F(StoredSettingsTest, SettingsPathThatIsAFolderIsKeptAside) {
    // The folder has something in it, so it must be moved aside whole; the check on "inside" shows
    // that its contents went along.
    fs::create_directories(file() / "inside");
    StoredSettings s(dir_);
    EXPECT_TRUE(s.entries().empty());
    EXPECT_TRUE(fs::is_directory(kept(1) / "inside"));
    EXPECT_TRUE(loggedErrorContaining("kept it as " + kept(1).string()));
    s.setInt("a", 1);
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(StoredSettings(dir_).getInt("a"), 1);
}

TEST_F(StoredSettingsTest, TemporaryFilesOfEndedFlushesAreRemovedAndLiveOnesKept) {
    {
        StoredSettings s(dir_);
        s.setInt("a", 1);
        ASSERT_TRUE(s.flush());
    }
    // A process id that no longer runs: a child that has already ended.
    const pid_t ended = ::fork();
    // The child leaves through _exit, so it runs no test teardown and flushes no output buffers
    // copied from the parent. Once it has been waited for, its id belongs to no process.
    if (ended == 0) ::_exit(0);
    ::waitpid(ended, nullptr, 0);
    const std::string prefix = "settings.json" + std::string(StoredSettings::kTemporaryInfix);
    const fs::path stale = dir_ / (prefix + std::to_string(ended) + "-a1b2c3");
    // The parent of the test process is still running, so this name looks like a flush in progress
    // elsewhere.
    const fs::path live = dir_ / (prefix + std::to_string(::getppid()) + "-d4e5f6");
    // A name without a readable process id cannot belong to a live flush, so it is removed as
    // well.
    const fs::path unnamed = dir_ / (prefix + "garbage");
    for (const auto& f : {stale, live, unnamed}) writeBytes(f, "half a flush");
    StoredSettings s(dir_);
    EXPECT_EQ(s.getInt("a"), 1);
    EXPECT_FALSE(loggedAnyError());
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_FALSE(fs::exists(unnamed));
    EXPECT_TRUE(fs::exists(live)) << "a running process may be mid-flush";
    s.setInt("a", 2);
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(StoredSettings(dir_).getInt("a"), 2);
}

TEST_F(StoredSettingsTest, HugeFileIsKeptAsideAndAHugeStoreIsNotWritten) {
    // The value alone fills the size limit, so the JSON and header around it push the file over.
    std::string bytes = frameSettingsPayload("{\"k\":{\"type\":\"string\",\"value\":\"" +
                                             std::string(StoredSettings::kMaxFileBytes, 'x') + "\"}}");
    writeBytes(file(), bytes);
    {
        StoredSettings s(dir_);
        EXPECT_TRUE(s.entries().empty());
        EXPECT_TRUE(loggedErrorContaining("a settings file may hold"));
        EXPECT_EQ(fs::file_size(kept(1)), bytes.size());
        // Puts a small, valid file on disk, which the oversized flush below must leave alone.
        s.setInt("TotalCoins", 5);
        ASSERT_TRUE(s.flush());
    }
    StoredSettings s(dir_);
    s.setString("k", std::string(StoredSettings::kMaxFileBytes, 'x'));
    EXPECT_FALSE(s.flush());
    EXPECT_TRUE(s.dirty());
    EXPECT_EQ(StoredSettings(dir_).getInt("TotalCoins"), 5) << "the stored file stays as it was";
}

// Two processes flushing one folder at once (no lock between them) must never
// leave a file that the next load finds damaged.
TEST_F(StoredSettingsTest, ConcurrentFlushesNeverLeaveADamagedFile) {
    std::vector<pid_t> children;
    for (int writer = 0; writer < 2; ++writer) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // Test macros in the child would not count in the parent, so it reports through its exit
        // code: 3 for a failed flush, 0 when all rounds are done.
        if (child == 0) {
            for (int round = 0; round < 150; ++round) {
                // A new store in each round makes the loads race with the other writer's flushes
                // too, not just the flushes with each other.
                StoredSettings s(dir_);
                // Each writer has its own letter, and the values run from 20 to 26 characters over
                // the rounds, so mixed writes would differ in length as well as content.
                for (int k = 0; k < 50; ++k)
                    s.setString("key" + std::to_string(k), std::string(static_cast<size_t>(20 + round % 7), 'a' + writer));
                s.setInt("round", round);
                if (!s.flush()) ::_exit(3);
            }
            ::_exit(0);
        }
        children.push_back(child);
    }
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    StoredSettings s(dir_);
    EXPECT_FALSE(loggedAnyError());
    // The children's logs are not visible here, but a load that found damage would have left a
    // kept file. Its absence covers the 300 loads they made as well.
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
}

TEST_F(StoredSettingsTest, UnusableFolderWorksInMemoryAndNeverThrows) {
    fs::create_directories(dir_);
    const fs::path notAFolder = dir_ / "plain-file";
    writeBytes(notAFolder, "x");
    StoredSettings s(notAFolder);
    EXPECT_TRUE(loggedErrorContaining("Stored settings folder " + notAFolder.string() + " could not be created"));
    s.setInt("a", 4);
    s.setString("b", "x");
    EXPECT_EQ(s.getInt("a"), 4);
    EXPECT_EQ(s.getString("b"), "x");
    // Clears the constructor's error, so the next check can only be met by one from the flush.
    sink_->clear();
    EXPECT_FALSE(s.flush());
    EXPECT_TRUE(loggedAnyError());
    EXPECT_EQ(readBytes(notAFolder), "x");
}

TEST_F(StoredSettingsTest, UnreadableFolderLogsErrorAndWorksInMemory) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
    {
        StoredSettings s(dir_);
        s.setInt("a", 1);
        ASSERT_TRUE(s.flush());
    }
    fs::permissions(dir_, fs::perms::none);
    StoredSettings s(dir_);
    // A file that cannot be reached is an error, unlike one that is missing, and it is not taken
    // for damaged.
    EXPECT_TRUE(loggedErrorContaining("could not be read"));
    EXPECT_EQ(s.getInt("a", -1), -1);
    s.setInt("a", 2);
    EXPECT_EQ(s.getInt("a"), 2);
    EXPECT_FALSE(s.flush());
    // Rights must be back before the next store can look inside the folder.
    fs::permissions(dir_, fs::perms::owner_all);
    EXPECT_EQ(StoredSettings(dir_).getInt("a"), 1); // the file was left alone
}

TEST_F(StoredSettingsTest, DefaultDataDirFollowsXdgThenHome) {
    // Copies the value, as later setenv calls may invalidate the pointer from getenv, and keeps an
    // unset variable apart from an empty one.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto xdg = saved("XDG_DATA_HOME");
    const auto home = saved("HOME");
    ::setenv("HOME", "/home/player", 1);
    ::setenv("XDG_DATA_HOME", "/data/xdg", 1);
    EXPECT_EQ(StoredSettings::defaultDataDir(), fs::path("/data/xdg/limber"));
    ::setenv("XDG_DATA_HOME", "", 1);
    EXPECT_EQ(StoredSettings::defaultDataDir(), fs::path("/home/player/.local/share/limber"));
    ::setenv("XDG_DATA_HOME", "relative/path", 1); // not absolute: ignored, as the XDG rules say
    EXPECT_EQ(StoredSettings::defaultDataDir(), fs::path("/home/player/.local/share/limber"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(StoredSettings::defaultDataDir(), fs::path("/home/player/.local/share/limber"));
    // If the variable was not set at first, it already is unset at this point, so it needs no
    // other branch as HOME does.
    if (xdg) ::setenv("XDG_DATA_HOME", xdg->c_str(), 1);
    if (home) ::setenv("HOME", home->c_str(), 1);
    else ::unsetenv("HOME");
}

// A child process flushes full states A and B in turn and is killed with
// SIGKILL at a random moment; the file on disk must then hold exactly A or B.
TEST_F(StoredSettingsTest, ProcessKilledWhileFlushingLeavesOldOrNewStateNeverAMix) {
    constexpr int kKeys = 300;
    const std::string padding(40, 'p');
    // Every value depends on both generation and key, so a leftover from another state is
    // recognisable. For generation 2 and key 7 the int is 200007, the float 5.5, and the string
    // starts "gen2-7".
    auto fill = [&](StoredSettings& s, int gen) {
        for (int k = 0; k < kKeys; ++k) {
            const std::string n = std::to_string(k);
            s.setInt("int" + n, gen * 100000 + k);
            s.setFloat("float" + n, static_cast<float>(gen) + static_cast<float>(k) * 0.5f);
            s.setString("string" + n, "gen" + std::to_string(gen) + "-" + n + padding);
        }
    };
    // The generation the store holds in every one of its keys, or -1 for a mix.
    auto generationOf = [&](const StoredSettings& s) {
        if (s.entries().size() != 3 * kKeys) return -1;
        // Dividing undoes the formula in fill: key 0 of generation 2 holds 200000, which gives 2.
        // A missing key falls back to -100000 and gives -1.
        const int gen = s.getInt("int0", -100000) / 100000;
        for (int k = 0; k < kKeys; ++k) {
            const std::string n = std::to_string(k);
            if (s.getInt("int" + n, -1) != gen * 100000 + k ||
                s.getFloat("float" + n, -1.f) != static_cast<float>(gen) + static_cast<float>(k) * 0.5f ||
                s.getString("string" + n) != "gen" + std::to_string(gen) + "-" + n + padding)
                return -1;
        }
        return gen;
    };
    {
        StoredSettings s(dir_);
        // Generation 0 is on disk before any child runs. Finding it later would mean that a flush
        // reported as done had not replaced the file.
        fill(s, 0);
        ASSERT_TRUE(s.flush());
    }
    // The seed differs between runs, so the kills land at different moments each time.
    std::mt19937 rng(std::random_device{}());
    std::uniform_int_distribution<int> delayMicros(0, 4000);
    int seen[3] = {0, 0, 0};
    for (int iteration = 0; iteration < 40; ++iteration) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            StoredSettings s(dir_);
            // 3 - gen alternates between 1 and 2 without end; only the kill or a failure stops the
            // child.
            for (int gen = 1;; gen = 3 - gen) {
                fill(s, gen);
                if (!s.flush()) ::_exit(3);
                const char byte = 1;
                // Sent only after a successful flush, so the first byte tells the parent that
                // generation 1 has been written.
                if (::write(ready[1], &byte, 1) != 1) ::_exit(4);
            }
        }
        ::close(ready[1]);
        char byte = 0;
        // The parent has closed its own write end, so a child that dies early makes this read
        // return 0 instead of blocking for good.
        const bool flushedOnce = ::read(ready[0], &byte, 1) == 1; // the child is in its flush loop
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(ready[0]);
        ASSERT_TRUE(flushedOnce);
        // An exit by the child itself would mean a failed flush or pipe write, and the iteration
        // would not have tested a kill.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended by itself: " << status;

        sink_->clear();
        // The child has been waited for, so its process id is dead and this load may clear the
        // temporary file it left. That is what lets the final check for ".tmp" names hold.
        StoredSettings fresh(dir_);
        ASSERT_FALSE(loggedAnyError()) << "iteration " << iteration;
        const int gen = generationOf(fresh);
        ASSERT_TRUE(gen == 1 || gen == 2) << "iteration " << iteration << " found a mixed or old state " << gen;
        ++seen[gen];
    }
    for (const auto& entry : fs::directory_iterator(dir_)) {
        EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << "left by a killed flush";
    }
    // How often each state survives depends on timing, so the counts are printed and not checked.
    std::printf("[          ] killed flushes left state A %d times, state B %d times\n", seen[1], seen[2]);
}

} // namespace
} // namespace limber

#include "platform/appservices/CrashReporter.h"
#include "platform/appservices/LocalAppServices.h"

#include "tests/platform/LogCapture.h"
#include "tests/platform/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace limber {
namespace {

std::vector<nlohmann::json> crashLines(const test::TempFolder& folder) {
    std::vector<nlohmann::json> out;
    std::istringstream lines(folder.read(std::string(LocalAppServices::crashesFileName)));
    std::string line;
    while (std::getline(lines, line))
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}

// Runs in the child: a game whose app services report crashes as fatal, in a scene, crashing.
[[noreturn]] void crashIn(const std::filesystem::path& folder, void (*crash)()) noexcept {
    LocalAppServices services(LocalAppServicesOptions{folder});
    services.setReportUncaughtExceptionsAsFatal(true);
    CrashReporter::noteScene("Level3");
    crash();
    std::_Exit(0);
}

void throwUncaught() {
    // On a thread of its own, where nothing catches it: the exception reaches terminate with the
    // stack as it was. (Thrown through a noexcept frame instead, clang unwinds to that frame first,
    // which would destroy the app services that installed the handler; and the test framework
    // catches whatever escapes a test on its own thread.)
    std::thread([] { throw std::runtime_error("the level table is empty"); }).join();
}
// The sanitizer build must let the write through to the fault it is here to cause.
__attribute__((no_sanitize("undefined"))) void segfault() {
    // The compiler cannot see that this address is null, so the write really happens.
    static volatile std::uintptr_t address = 0;
    *reinterpret_cast<volatile int*>(address) = 1;
}

struct CrashCase {
    const char* name;
    void (*crash)();
    int signal;
    const char* reason;
    const char* detailKey;
    const char* detail;
};

class CrashReporterTest : public ::testing::TestWithParam<CrashCase> {};

TEST_P(CrashReporterTest, AChildThatCrashesLeavesAFatalReportForTheNextLaunch) {
    const CrashCase& c = GetParam();
    test::TempFolder folder;
    const std::int64_t before = std::time(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) crashIn(folder.path(), c.crash);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended by itself: " << status;
    EXPECT_EQ(WTERMSIG(status), c.signal) << "it dies of what it would have died of";
    EXPECT_TRUE(crashLines(folder).empty()) << "recorded on the next launch, as crash reporters do";

    test::LogCapture log;
    { LocalAppServices nextLaunch(LocalAppServicesOptions{folder.path()}); }
    auto lines = crashLines(folder);
    ASSERT_EQ(lines.size(), 1u);
    const auto& report = lines[0];
    EXPECT_EQ(report["type"], "fatal");
    EXPECT_EQ(report["reason"], c.reason);
    EXPECT_EQ(report[c.detailKey], c.detail);
    EXPECT_EQ(report["scene"], "Level3");
    EXPECT_GE(report["time"].get<std::int64_t>(), before);
    EXPECT_LE(report["time"].get<std::int64_t>(), std::time(nullptr));
    ASSERT_TRUE(report["backtrace"].is_array());
    EXPECT_GE(report["backtrace"].size(), 3u);
    EXPECT_TRUE(log->containsSubstring("The last run crashed"));

    { LocalAppServices third(LocalAppServicesOptions{folder.path()}); }
    EXPECT_EQ(crashLines(folder).size(), 1u) << "a report is recorded once";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CrashReporterTest,
    ::testing::Values(CrashCase{"UncaughtException", throwUncaught, SIGABRT, "uncaught exception", "exception",
                                "std::runtime_error: the level table is empty"},
                      CrashCase{"Abort", [] { std::abort(); }, SIGABRT, "signal SIGABRT", "signal", "SIGABRT"},
                      CrashCase{"Segfault", segfault, SIGSEGV, "signal SIGSEGV", "signal", "SIGSEGV"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(CrashReporter, ACleanRunLeavesNoReportAndTurningItOffRestoresTheHandlers) {
    test::TempFolder folder;
    {
        LocalAppServices services(LocalAppServicesOptions{folder.path()});
        services.setReportUncaughtExceptionsAsFatal(true);
        EXPECT_TRUE(CrashReporter::installed());
        services.setReportUncaughtExceptionsAsFatal(false);
        EXPECT_FALSE(CrashReporter::installed());
        services.setReportUncaughtExceptionsAsFatal(true);
    }
    EXPECT_FALSE(CrashReporter::installed());
    EXPECT_FALSE(std::filesystem::exists(folder.path() / std::string(CrashReporter::pendingFileName)));
    { LocalAppServices next(LocalAppServicesOptions{folder.path()}); }
    EXPECT_TRUE(crashLines(folder).empty());
}

// A FIFO at any of the files the services keep in the data folder is refused at
// once, never waited on: collecting, installing the handlers, appending.
TEST(CrashReporter, FifosInTheDataFolderAreRefusedWithoutBlocking) {
    for (std::string_view name : {CrashReporter::pendingFileName, LocalAppServices::analyticsFileName,
                                  LocalAppServices::crashesFileName}) {
        SCOPED_TRACE(std::string(name));
        test::TempFolder folder;
        test::LogCapture log;
        const auto fifo = folder.path() / std::string(name);
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
        {
            LocalAppServices services(LocalAppServicesOptions{folder.path()});
            services.setReportUncaughtExceptionsAsFatal(true);
            services.logEvent("level_start");
            services.setCustomKey("level", "3");
            EXPECT_EQ(CrashReporter::installed(), name != CrashReporter::pendingFileName);
        }
        EXPECT_TRUE(log->containsSubstring(fifo.string())) << "the refused file is named";
    }
}

} // namespace
} // namespace limber

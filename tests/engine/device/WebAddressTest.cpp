#include "engine/device/WebAddress.h"

#include <gtest/gtest.h>

#include <string>

namespace limber {
namespace {

struct AddressCase {
    std::string address;
    bool openable;
};

TEST(WebAddress, AcceptsOnlyPlainHttpAndHttpsAddresses) {
    const AddressCase cases[] = {
        {"http://example.com", true},
        {"https://example.com", true},
        {"HTTPS://EXAMPLE.COM/PRIVACY", true},
        {"hTtP://example.com", true},
        {"https://example.com/privacy-policy.html?lang=en&v=2#top", true},
        {"https://sub.example-site.co.uk/a%20b/c", true},
        {"https://example.com:8443/", true},
        {"http://127.0.0.1/", true},
        {"http://[::1]:8080/path", true},
        {"https://example.com?q=1", true},
        {"https://example.com#frag", true},

        {"", false},
        {"javascript:alert(1)", false},
        {"JavaScript://example.com/%0Aalert(1)", false},
        {"file:///etc/passwd", false},
        {"ftp://example.com/file", false},
        {"mailto:someone@example.com", false},
        {"data:text/html,<b>x</b>", false},
        {"httpx://example.com", false},
        {"http:example.com", false},
        {"http:/example.com", false},
        {"http://", false},
        {"https://", false},
        {"http:///path", false},
        {"https://?q=1", false},
        {"https://:443/", false},
        {"https://[]/", false},
        {"https://[::1/", false},
        {"https://example.com:", false},
        {"https://example.com:99999/", false},
        {"https://example.com:80a/", false},
        {"https://.example.com/", false},
        {"https://-example.com/", false},
        {"https://good.example@evil.example/", false},
        {"https://user:password@example.com/", false},
        {"--help", false},
        {"-https://example.com", false},
        {"--new-window https://example.com", false},
        {" https://example.com", false},
        {"https://example.com ", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n", false},
        {"https://example.com/\r\nX: y", false},
        {"https://exa\tmple.com", false},
        {"https://example.com/\x7f", false},
        {std::string("https://example.com/\0evil", 25), false},
        {"https://ex\\ample.com/", false},
        {"https://example.com/<script>", false},
        {"https://example.com/`id`", false},
        {"https://example.com/a|b", false},
        {"https://\xe4\xbe\x8b\xe3\x81\x88.jp/", false},
        {"https://example.com/" + std::string(9000, 'a'), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isOpenableWebAddress(c.address), c.openable) << webAddressForLog(c.address);
    }
}

TEST(WebAddress, LogFormKeepsOneLineAndStaysShort) {
    EXPECT_EQ(webAddressForLog("https://example.com/"), "https://example.com/");
    EXPECT_EQ(webAddressForLog("a\nb\tc\x7f" "d\xc3\xa9"), "a?b?c?d??");
    std::string longForm = webAddressForLog(std::string(1000, 'x'));
    EXPECT_LT(longForm.size(), 300u);
    EXPECT_TRUE(longForm.ends_with("..."));
}

} // namespace
} // namespace limber

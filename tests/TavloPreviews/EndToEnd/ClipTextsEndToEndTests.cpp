// Everyday texts copied with xclip into an isolated tavlo-app: after it stops, the summaries read
// back from its library are titled, described and spoken as a row shows and speaks them.
#include "CopiedClipsLibrary.h"

#include "TavloDomain/ClipSummary.h"
#include "TavloPreviews/ClipDescriptor.h"
#include "TestSupport/ScopedEnvironment.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

struct CopiedText {
    std::string name;
    std::string text;
    std::string title;
    std::string subtitle;
    std::string accessibilityLabel;
};

TEST(ClipTextsEndToEndTest, CopiedTextsReadAsRowsShowThem)
{
    testing::ScopedEnvironment environment;
    environment.set("TZ", "Europe/Istanbul");
    const std::vector<CopiedText> copies{
        // xclip has no window, so no copy has a source application.
        {"URL", "https://www.example.com/docs/start", "example.com/docs/start", "Unknown app · 2 hr. ago · example.com",
         "example.com/docs/start, link, example.com, from Unknown app, 2 hours ago."},
        {"e-mail address", "ada@example.com", "ada@example.com", "Unknown app · 2 hr. ago · Email",
         "ada@example.com, email address, from Unknown app, 2 hours ago."},
        {"phone number", "+90 212 555 12 34", "+90 212 555 12 34", "Unknown app · 2 hr. ago · Turkey",
         "+90 212 555 12 34, phone number, from Unknown app, 2 hours ago."},
        {"colour", "#1E3A8A", "#1E3A8A", "Unknown app · 2 hr. ago · Hex · AAA on white 10.4:1",
         "Color, deep blue, hex 1E3A8A, from Unknown app, 2 hours ago, contrast 10.4 to 1 on white."},
        {"code", "def greet(name):\n    return f\"Hello, {name}\"\n", "def greet(name):", "Unknown app · 2 hr. ago · Python · 2 lines",
         "Python code, 2 lines, starts with def greet(name):, from Unknown app, 2 hours ago."},
    };
    testing::CopiedClipsLibrary library;
    std::vector<std::string> texts;
    for (const CopiedText& copy : copies)
        texts.push_back(copy.text);
    ASSERT_TRUE(library.copyAndStop(texts));

    const SearchPage page = library.firstPage();
    ASSERT_EQ(page.items.size(), copies.size());
    const Locale english("en_US");
    for (std::size_t index = 0; index < copies.size(); ++index) {
        const CopiedText& copy = copies[index];
        // The page is newest first: the last copy comes first.
        const ClipSummary& summary = page.items[page.items.size() - 1 - index];
        SCOPED_TRACE(copy.name);
        // Seen two hours after it was copied, so that the age reads the same on every run.
        const Timestamp now(summary.createdAt.milliseconds + 2 * 3'600'000);
        const ClipDescriptor descriptor(summary, std::nullopt, std::nullopt);
        EXPECT_EQ(descriptor.title(english), copy.title);
        EXPECT_EQ(descriptor.subtitle(english, now), copy.subtitle);
        EXPECT_EQ(descriptor.accessibilityLabel(english, now), copy.accessibilityLabel);
    }
}

} // namespace
} // namespace tavlo

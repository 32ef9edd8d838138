// The accent of a Plasma colour scheme, read from a kdeglobals written for each case.
#include "Platform/Desktop/KdeColorScheme.h"

#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <fstream>

namespace tavlo {
namespace {

TEST(KdeColorScheme, TheChosenAccentComesBeforeTheSchemesSelectionColour)
{
    // An empty accent means that the file yields no colour, neither a chosen one nor the scheme's.
    struct Case {
        const char* name;
        const char* contents;
        std::optional<DesktopAccentColor> accent;
    };
    // Channels run from 0 to 255 and are divided by 255, so 0,0,255 becomes {0, 0, 1}. An accent
    // with two channels counts as absent and the selection colour is used; 256 or a fourth channel
    // is refused too, and with no selection in the file nothing is left.
    const std::vector<Case> cases{
        {"a chosen accent", "[General]\nAccentColor=246,116,0\n[Colors:Selection]\nBackgroundNormal=61,174,233\n",
         DesktopAccentColor{246 / 255.0, 116 / 255.0, 0}},
        {"the scheme's selection", "[Colors:Selection]\nBackgroundNormal=61,174,233\n",
         DesktopAccentColor{61 / 255.0, 174 / 255.0, 233 / 255.0}},
        {"a malformed accent falls back", "[General]\nAccentColor=246,116\n[Colors:Selection]\nBackgroundNormal=0,0,255\n",
         DesktopAccentColor{0, 0, 1}},
        {"a channel past a byte", "[General]\nAccentColor=256,0,0\n", std::nullopt},
        {"four channels", "[General]\nAccentColor=1,2,3,4\n", std::nullopt},
        {"no colour at all", "[General]\nColorScheme=BreezeLight\n", std::nullopt},
    };
    testing::TemporaryDirectory folder;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // The unnamed stream truncates the file and closes it within the statement, so each case
        // reads its own contents alone.
        std::ofstream(folder / "kdeglobals") << each.contents;
        EXPECT_EQ(kdeAccentColor(folder / "kdeglobals"), each.accent);
    }
    EXPECT_EQ(kdeAccentColor(folder / "missing"), std::nullopt);
}

TEST(KdeColorScheme, OnlyAPlasmaSessionHasOne)
{
    EXPECT_TRUE(sessionKdeGlobals("KDE"));
    // The desktop name may be a list separated by colons, in which one whole entry must be KDE;
    // KDEX, which merely begins with it, does not count.
    EXPECT_TRUE(sessionKdeGlobals("ubuntu:KDE"));
    EXPECT_FALSE(sessionKdeGlobals("GNOME"));
    EXPECT_FALSE(sessionKdeGlobals("KDEX"));
    EXPECT_FALSE(sessionKdeGlobals(""));
}

} // namespace
} // namespace tavlo

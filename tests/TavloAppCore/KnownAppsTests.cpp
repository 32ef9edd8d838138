/*
 * Follows the list of source applications from a set of clips at launch through later copies, with
 * order and names compared exactly.
 */
#include "TavloAppCore/KnownApps.h"

#include "DomainFakes/SampleSummaries.h"

#include <gtest/gtest.h>

namespace tavlo::testing {
namespace {

ClipSummary from(std::uint32_t number, std::optional<AppIdentity> app)
{
    ClipSummary clip = summary(number);
    clip.sourceApp = std::move(app);
    return clip;
}

TEST(KnownAppsTests, LaunchListCountsEachBundleOnceAtItsNewestClipAndLaterCopiesAddNewNames)
{
    const AppIdentity editor{"org.gnome.TextEditor", "Text Editor"};
    const AppIdentity editorRenamed{"org.gnome.TextEditor", "Editor"};
    const AppIdentity browser{"org.mozilla.firefox", "Firefox"};
    // Clips 1 and 4 share a bundle, and the list keeps clip 1's name and puts it first. Clip 2 has
    // no source and adds no entry.
    KnownApps known({from(1, editor), from(2, std::nullopt), from(3, browser), from(4, editorRenamed)});
    EXPECT_EQ(known.apps(), (std::vector{editor, browser}));

    known.noteSource(browser);
    // The bundle is already listed, but under another name, so the pair is appended.
    known.noteSource(editorRenamed);
    EXPECT_EQ(known.apps(), (std::vector{editor, browser, editorRenamed}));
}

} // namespace
} // namespace tavlo::testing

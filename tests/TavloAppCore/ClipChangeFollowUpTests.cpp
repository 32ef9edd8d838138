/*
 * Checks which follow-up work each kind of clip change asks for: noting the source app, offering
 * the clip for media, or purging thumbnails.
 */
#include "TavloAppCore/ClipChangeFollowUp.h"

#include "DomainFakes/SampleSummaries.h"

#include <gtest/gtest.h>

namespace tavlo::testing {
namespace {

// Sets a source app on each clip, so a follow-up without one comes from the kind of change and not
// from missing data.
ClipSummary clipOf(ContentKind kind, Sensitivity sensitivity)
{
    ClipSummary clip = summary(1);
    clip.kind = kind;
    clip.sensitivity = sensitivity;
    clip.sourceApp = AppIdentity{"org.gnome.Nautilus", "Files"};
    return clip;
}

TEST(ClipChangeFollowUpTests, OnlyNewOrStillSafeClipsReachMediaAndSensitivePicturesArePurged)
{
    const ClipSummary safeImage = clipOf(ContentKind::image, Sensitivity::none);
    struct Case {
        const char* name;
        ClipChange change;
        bool notesApp;
        bool offersMedia;
        bool purges;
    };
    // An inserted clip gets both its app noted and a media offer, a lifted one only the note, an
    // updated one only the offer. An update that makes a picture or PDF sensitive or concealed
    // withdraws the offer and purges; sensitive text has no picture to purge.
    const Case cases[] = {
        {"inserted", {ClipChange::Inserted{safeImage}}, true, true, false},
        {"lifted", {ClipChange::Lifted{safeImage}}, true, false, false},
        {"updated", {ClipChange::Updated{safeImage}}, false, true, false},
        {"image turned sensitive", {ClipChange::Updated{clipOf(ContentKind::image, Sensitivity::sensitive)}}, false, false, true},
        {"PDF turned concealed", {ClipChange::Updated{clipOf(ContentKind::pdf, Sensitivity::concealed)}}, false, false, true},
        {"text turned sensitive", {ClipChange::Updated{clipOf(ContentKind::text, Sensitivity::sensitive)}}, false, false, false},
        {"deleted", {ClipChange::Deleted{{clip(1)}}}, false, false, false},
        {"reset", {ClipChange::Reset{}}, false, false, false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const auto followUp = ClipChangeFollowUp::of(each.change);
        EXPECT_EQ(followUp.sourceApp.has_value(), each.notesApp);
        EXPECT_EQ(followUp.mediaOffer.has_value(), each.offersMedia);
        EXPECT_EQ(followUp.purgesThumbnails, each.purges);
    }
}

} // namespace
} // namespace tavlo::testing

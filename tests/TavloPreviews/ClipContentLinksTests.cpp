// Links in a clip's own text: a click opens web pages and mail addresses only, a mail address
// never carries headers or attachments to the mail client, and everything else draws without
// opening. Routed through a laid-out Markdown detail as a window would.
#include "CardTesting.h"
#include "DescriptorSamples.h"

#include "TavloPreviews/ClipContentLinks.h"
#include "TavloPreviews/TextDetail.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/UI/Input/EventRouter.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Controls/OpenURLAction.h"
#include "Platform/UI/ViewTree.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tavlo {
namespace {

TEST(ClipContentLinks, OpensOnlyWebPagesAndEncodedMailAddresses)
{
    struct Case {
        const char* link;
        std::optional<std::string> opened;
    };
    const Case cases[] = {
        {"https://example.org/a?b=c#d", "https://example.org/a?b=c#d"},
        {"HTTP://example.org", "HTTP://example.org"},
        {"mailto:ada@example.org", "mailto:ada@example.org"},
        {"mailto:a@b.c?attach=/home/u/.ssh/id_rsa", "mailto:a@b.c%3Fattach%3D%2Fhome%2Fu%2F.ssh%2Fid_rsa"},
        {"MailTo:a@b.c&cc=x#y", "mailto:a@b.c%26cc%3Dx%23y"},
        {"mailto:o'neil+tag@b.c", "mailto:o'neil+tag@b.c"},
        {"file:///etc/passwd", std::nullopt},
        {"javascript:alert(1)", std::nullopt},
        {"tel:+4930123", std::nullopt},
        {"geo:0,0?q=x", std::nullopt},
        {"example.org", std::nullopt},
        {"1http://x", std::nullopt},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.link);
        EXPECT_EQ(ClipContentLinks::openable(testCase.link), testCase.opened);
    }
}

TEST(ClipContentLinks, AClickOnAMarkdownLinkOpensOnlyWhatIsSafe)
{
    struct Case {
        const char* link;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {"https://example.org/", {"https://example.org/"}},
        {"file:///etc/passwd", {}},
        {"javascript:alert(1)", {}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.link);
        const ClipSummary summary =
            sampleSummary(ContentKind::text, std::string("[docs](") + testCase.link + ")", Facet{FacetKind::markdown, ""});
        const ClipDescriptor descriptor(summary, std::nullopt, std::optional(ClipAnalysis::analyze(summary)));
        std::vector<std::string> opened;
        const ui::FixedAdvanceMeasurer measurer;
        ManualExecutor executor;
        ui::ViewTree tree(
            TextDetail{descriptor}, executor, measurer,
            cardEnvironment().with(ui::env::openURL, ui::OpenURLAction([&](const std::string& url) { opened.push_back(url); })));
        tree.layout(ui::Proposal::exactly({640, 400}));
        ui::EventRouter router(tree);
        // The link is the whole text, which starts inside the well's 12-point inset.
        router.pointerPressed({20, 20}, 1, {});
        router.pointerReleased({20, 20}, {});
        executor.runUntilIdle();
        EXPECT_EQ(opened, testCase.opened);
    }
}

} // namespace
} // namespace tavlo

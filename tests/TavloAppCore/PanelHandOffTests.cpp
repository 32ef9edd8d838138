/*
 * Checks what leaves the panel when clips are queued, when their source is opened and when their
 * files are shown in the file manager. Each test stores clips, performs an action on them and
 * compares the result with what the fake queue or shell recorded. An action on several clips is
 * all or nothing: one missing clip or moved file fails it, and the queue or shell then records
 * nothing new. Text that came from outside is held to stricter rules than files the clip itself
 * refers to.
 */
#include "PanelActionTesting.h"

#include "Platform/Text/FileURL.h"

namespace tavlo::testing {
namespace {

using Simple = ClipAction::Simple;
using Code = UserFacingIssue::Code;

// `reachable` is only a flag on the reference; the paths used here need not exist on the machine
// that runs the test.
FileReference fileAt(const std::string& path, bool reachable)
{
    return FileReference{FileURL::fromPath(path, false), std::nullopt, std::nullopt, std::nullopt, false, reachable};
}

// A queue label is taken from the title if there is one and from the preview text otherwise. A
// one-time code gets an empty label, so its digits do not show up in the queue.
TEST_F(PanelActionTest, QueueLabelsNameTheClipWithoutShowingSensitiveContent)
{
    ClipSummary code = summary(1, "123456");
    code.sensitivity = Sensitivity::oneTimeCode;
    ClipSummary titled = summary(2, "body");
    // The title is longer than a label may be: of its 200 characters the first 120 are kept.
    titled.title = std::string(200, 'x');
    openOver({code, titled, summary(3, "plain preview")});

    EXPECT_TRUE(perform(Simple::enqueue, std::vector{clip(1), clip(2), clip(3)}).isDone());
    const std::vector<QueueEntry> entries = queue->enqueued();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].label, "");
    EXPECT_EQ(entries[1].label, std::string(120, 'x'));
    EXPECT_EQ(entries[2].label, "plain preview");
    EXPECT_EQ(entries[2].clip, clip(3));
    EXPECT_EQ(model->status.get(), (PanelStatus{PanelStatus::AddedToQueue{3}}));

    // Clip 3 could be queued, but clip 9 does not exist, so the whole request fails and the queue
    // keeps its three entries from before.
    EXPECT_EQ(perform(Simple::enqueue, std::vector{clip(3), clip(9)}), ActionResult::failed({Code::clipUnavailable}));
    EXPECT_EQ(queue->enqueued().size(), 3u) << "nothing queued when one clip is gone";
}

// The sources are tried in order: the page, then the document path, then a file reference or a
// link clip's text. A page with a scheme that is refused, such as smb, does not end the search,
// and the document behind it is still opened. A link clip's own text is not allowed to open a file
// URL, although a document path may become one.
TEST_F(PanelActionTest, OpeningTheSourceTakesOnlyWebPagesFromOutsideText)
{
    const struct {
        const char* name;
        ContentKind kind;
        std::string preview;
        Provenance provenance;
        std::vector<FileReference> files;
        std::optional<std::string> opened;
    } cases[] = {
        {"the page beats the document",
         ContentKind::text,
         "text",
         Provenance{.url = URL::parse("https://example.org/a"), .documentPath = "/home/u/doc.txt"},
         {},
         "https://example.org/a"},
        {"a document path alone", ContentKind::text, "text", Provenance{.documentPath = "/home/u/doc.txt"}, {}, "file:///home/u/doc.txt"},
        {"a refused page scheme falls through to the document",
         ContentKind::text,
         "text",
         Provenance{.url = URL::parse("smb://host/share"), .documentPath = "/home/u/doc.txt"},
         {},
         "file:///home/u/doc.txt"},
        {"a file reference, reachable or not",
         ContentKind::file,
         "doc",
         Provenance{},
         {fileAt("/home/u/moved.pdf", false)},
         "file:///home/u/moved.pdf"},
        {"a link clip's text", ContentKind::link, "https://example.org/link", Provenance{}, {}, "https://example.org/link"},
        {"a link to a desktop entry is refused",
         ContentKind::link,
         "file:///usr/share/applications/x.desktop",
         Provenance{},
         {},
         std::nullopt},
        {"a script page is refused", ContentKind::text, "text", Provenance{.url = URL::parse("javascript:alert(1)")}, {}, std::nullopt},
        {"plain text has nothing to open", ContentKind::text, "text", Provenance{}, {}, std::nullopt},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.name);
        // Clip 1 is used again in each row, so the model, the store and the shell's record all
        // start afresh; otherwise an earlier provenance or opened URL could satisfy the check.
        model.reset();
        clips = std::make_shared<FakeClipStore>();
        shell->opened.clear();
        ClipSummary source = summary(1, item.preview);
        source.kind = item.kind;
        openOver({source});
        // Repeats the text that openOver stored, because setContent sets the file references
        // together with the content.
        clips->setContent(source.id, plainTextContent(item.preview), item.files);
        clips->setProvenance(source.id, item.provenance);

        const ActionResult result = perform(Simple::openSource, std::vector{source.id});
        if (item.opened) {
            EXPECT_TRUE(result.isDone());
            EXPECT_EQ(shell->opened, std::vector{*URL::parse(*item.opened)});
        } else {
            EXPECT_EQ(result, ActionResult::failed({Code::clipUnavailable}));
            EXPECT_TRUE(shell->opened.empty());
        }
    }
}

// Showing files in the file manager needs all of them in place. One reference that is not
// reachable fails the request before the shell is called, although the other file could have been
// shown.
TEST_F(PanelActionTest, RevealingStopsAtOneMovedFile)
{
    ClipSummary present = summary(1, "a");
    present.kind = ContentKind::file;
    ClipSummary moved = summary(2, "b");
    moved.kind = ContentKind::file;
    ClipSummary path = summary(3, "/nowhere/at/all");
    path.kind = ContentKind::filePath;
    openOver({present, moved, path});
    clips->setContent(present.id, {}, {fileAt("/home/u/a", true)});
    clips->setContent(moved.id, {}, {fileAt("/home/u/b", false)});

    EXPECT_EQ(perform(Simple::revealInFileManager, std::vector{present.id, moved.id}), ActionResult::failed({Code::fileMissing}));
    EXPECT_TRUE(shell->revealed.empty());

    // The typed path names nothing on disk and is still passed on, so a path clip is not checked
    // for existence here. Both URLs arrive in a single call, in the order of the targets.
    EXPECT_TRUE(perform(Simple::revealInFileManager, std::vector{present.id, path.id}).isDone());
    EXPECT_EQ(shell->revealed,
              (std::vector<std::vector<URL>>{{FileURL::fromPath("/home/u/a", false), FileURL::fromPath("/nowhere/at/all", false)}}));
}

} // namespace
} // namespace tavlo::testing

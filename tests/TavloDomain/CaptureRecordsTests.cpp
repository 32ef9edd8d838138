// Equality of what capture produces and reports: snapshots, payloads, capture states, merges; and
// the sharing of a copy's bytes and text between the holders a capture hands them to.
#include "TavloDomain/CaptureState.h"
#include "TavloDomain/CapturedClip.h"
#include "TavloDomain/CopyMerge.h"
#include "TavloDomain/PasteboardPayload.h"
#include "TavloDomain/PasteboardSnapshot.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

PasteboardItemSnapshot item(std::initializer_list<PasteboardRepresentation> representations)
{
    return PasteboardItemSnapshot{representations};
}

const PasteboardRepresentation text{"public.utf8-plain-text", {'h', 'i'}};
const PasteboardRepresentation html{"public.html", {'<', 'b', '>'}};

TEST(PasteboardRecords, EqualityCoversCountsOrderAndBytes)
{
    PasteboardSnapshot snapshot{7, {item({text, html})}, {"public.utf8-plain-text", "public.html"}};
    PasteboardSnapshot later = snapshot;
    later.changeCount = 8;
    EXPECT_NE(snapshot, later);

    EXPECT_NE(PasteboardPayload{{item({text, html})}}, PasteboardPayload{{item({html, text})}});
    PasteboardRepresentation otherBytes = text;
    std::vector<std::uint8_t> changed = text.data.toVector();
    changed.back() = 'o';
    otherBytes.data = changed;
    EXPECT_NE(PasteboardPayload{{item({text})}}, PasteboardPayload{{item({otherBytes})}});
    EXPECT_EQ(std::hash<PasteboardSnapshot>{}(snapshot), std::hash<PasteboardSnapshot>{}(PasteboardSnapshot(snapshot)));
}

// A large copy passes through capture, the copy kept for a merge, the hold for a damaged library
// and the store's entries: every copy of the clip reads the one buffer read from the pasteboard.
TEST(PasteboardRecords, CopiesOfAClipShareItsBytesAndTextAndStillCompareByContent)
{
    std::vector<std::uint8_t> read(1 << 20, 'x');
    const std::uint8_t* buffer = read.data();
    CapturedClip clip;
    clip.snapshot.items = {item({{"public.utf8-plain-text", std::move(read)}})};
    clip.plainText = std::string(1 << 20, 'x');
    const std::string* text = &*clip.plainText;

    const CapturedClip kept = clip;
    PasteboardSnapshot moved = std::move(clip.snapshot);
    EXPECT_EQ(kept.snapshot.items[0].representations[0].data.data(), buffer);
    EXPECT_EQ(moved.items[0].representations[0].data.data(), buffer);
    EXPECT_EQ(&*kept.plainText, text);

    // Equal bytes held apart are equal, empty and absent bytes alike; a byte more is not.
    const PasteboardSnapshot apart{0, {item({{"public.utf8-plain-text", std::vector<std::uint8_t>(1 << 20, 'x')}})}, {}};
    EXPECT_EQ(kept.snapshot, apart);
    EXPECT_EQ(SharedBytes(std::vector<std::uint8_t>{}), SharedBytes());
    EXPECT_NE(SharedBytes({'a'}), SharedBytes({'a', 'b'}));
    EXPECT_EQ(SharedText(std::optional<std::string>()).view(), std::nullopt);
}

// A file list's addresses are parts of the one list read: a part reads as its own bytes, keeps the
// list alive after every other holder let go, and compares by content like any bytes.
TEST(PasteboardRecords, APartOfSharedBytesKeepsTheWholeAndComparesByContent)
{
    const std::string lines = "file:///a\r\nfile:///b\r\n";
    std::optional<SharedBytes> list = SharedBytes(lines.begin(), lines.end());
    const std::uint8_t* start = list->data();
    const SharedBytes second = list->slice(ByteView(*list).subspan(11, 9));
    list.reset();

    EXPECT_EQ(second.data(), start + 11);
    EXPECT_EQ(std::string(second.begin(), second.end()), "file:///b");
    EXPECT_EQ(second, SharedBytes({'f', 'i', 'l', 'e', ':', '/', '/', '/', 'b'}));
    EXPECT_EQ(second, std::vector<std::uint8_t>(lines.begin() + 11, lines.begin() + 20));
    EXPECT_NE(second, SharedBytes({'f', 'i', 'l', 'e', ':', '/', '/', '/', 'a'}));
    EXPECT_EQ(second.slice(ByteView(second).first(0)), SharedBytes());
}

TEST(CaptureState, EqualWhenTheCaseAndEveryValueAreEqual)
{
    using Reason = CaptureState::PauseReason;
    CaptureState untilResumed{CaptureState::Paused{std::nullopt, Reason::user}};
    CaptureState untilLater{CaptureState::Paused{Timestamp(1000), Reason::user}};
    EXPECT_NE(untilResumed, untilLater);
    EXPECT_EQ(untilLater, (CaptureState{CaptureState::Paused{Timestamp(1000), Reason::user}}));
    EXPECT_NE(untilLater, (CaptureState{CaptureState::Paused{Timestamp(1000), Reason::incognito}}));
    EXPECT_NE((CaptureState{CaptureState::Blocked{PasteboardAccessState::denied}}),
              (CaptureState{CaptureState::Blocked{PasteboardAccessState::ask}}));
    EXPECT_NE((CaptureState{CaptureState::Running{}}), untilResumed);
}

TEST(CopyMerge, TextDiffersFromNoFiles)
{
    ClipID clip(*UUID::parse("017F22E2-79B0-7CC3-98C4-DC0C0C07398F"));
    CopyMerge text{clip, CopyMerge::Kind::text(), Timestamp(5)};
    CopyMerge noFiles{clip, CopyMerge::Kind::files(0), Timestamp(5)};
    EXPECT_NE(text, noFiles);
    EXPECT_NE(std::hash<CopyMerge>{}(text), std::hash<CopyMerge>{}(noFiles));
    EXPECT_EQ(noFiles.kind.fileCount(), 0);
    EXPECT_FALSE(text.kind.fileCount());
}

} // namespace
} // namespace tavlo

// The bounds an answer is held to: each request allows only its own answers, pictures no larger
// than asked for whose rows are a sealed memory file of exactly their rows, texts, files and lists
// within their limits, boxes inside their picture, and nothing after the last field. Answers
// inside the bounds come back whole.
#include "Platform/MediaProtocol/MediaAnswer.h"
#include "Platform/MediaProtocol/MediaLimits.h"
#include "Platform/MediaProtocol/SealedMemoryFile.h"
#include "Platform/MediaProtocol/WireFormat.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mman.h>

#include <functional>

namespace tavlo {
namespace {

// Rows are packed without padding, four bytes a pixel, so 300 by 2 takes 2400 bytes. Widening
// before multiplying keeps the product out of 32-bit arithmetic.
RGBABitmap picture(std::int32_t width, std::int32_t height)
{
    return RGBABitmap{width, height, static_cast<std::size_t>(width) * 4,
                      std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4, 9)};
}

// The body as the other side reads it.
std::vector<std::uint8_t> wireBody(MediaAnswer answer)
{
    // Takes only the rest of the encoding: the rows of a decoded picture are kept apart in it and
    // go through wireRows.
    return std::move(encodedAnswer(std::move(answer)).rest);
}

// The rows of a picture answer as the helper sends them.
FileDescriptor wireRows(MediaAnswer answer)
{
    const EncodedAnswer encoded = encodedAnswer(std::move(answer));
    // An answer without separate rows gets an empty descriptor, since a file beside an answer that
    // has no use for one is refused, as the page count case below shows.
    return encoded.rows.empty() ? FileDescriptor() : sealedMemoryFile(encoded.rows);
}

// Encodes the answer twice, once for the body and once for the rows. The bounds come from the
// request, never from the answer, so an answer can't widen its own limits.
MediaAnswer roundTrip(const MediaAnswer& answer, const MediaRequest& request)
{
    return decodedAnswer(answerKind(answer), wireBody(answer), answerBounds(request), wireRows(answer));
}

// A memory file of the bytes, sealed only as far as `seals` says.
FileDescriptor memoryFile(std::size_t size, int seals)
{
    // Without MFD_ALLOW_SEALING the kernel creates the file already sealed against further seals,
    // and adding them below would fail.
    FileDescriptor file(::memfd_create("test-rows", MFD_CLOEXEC | MFD_ALLOW_SEALING));
    const std::vector<std::uint8_t> bytes(size, 7);
    // The bytes have to go in before the seals, because a write seal refuses this very call.
    EXPECT_TRUE(writeAll(file.get(), bytes));
    if (seals != 0) {
        EXPECT_EQ(::fcntl(file.get(), F_ADD_SEALS, seals), 0);
    }
    return file;
}

// Builds a body field by field, for malformed content such as a length with no data behind it. The
// bytes are moved out of the writer, which ends here.
std::vector<std::uint8_t> body(const std::function<void(WireWriter&)>& write)
{
    WireWriter out;
    write(out);
    return std::move(out.bytes());
}

TEST(MediaAnswer, AnswersWithinTheirBoundsComeBackWhole)
{
    const MediaAnswer decoded = roundTrip(DecodedPicture{picture(3, 2)}, DecodePicture{});
    ASSERT_TRUE(std::holds_alternative<DecodedPicture>(decoded));
    EXPECT_EQ(std::get<DecodedPicture>(decoded).bitmap.pixels, picture(3, 2).pixels);

    // A photo's rows, past the size taken onto large pages, arrive byte for byte.
    RGBABitmap photo{2000, 1500, 8000, std::vector<std::uint8_t>(12'000'000)};
    // The first term repeats every 256 bytes, so on its own all 4096-byte pages would look alike.
    // The second grows by one every 4093 bytes: byte 0 is 0 and byte 4096 is 1, so swapped or
    // repeated neighbouring pages show up.
    for (std::size_t index = 0; index < photo.pixels.size(); ++index)
        photo.pixels[index] = static_cast<std::uint8_t>(index * 7 + index / 4093);
    EXPECT_EQ(std::get<DecodedPicture>(roundTrip(DecodedPicture{photo}, DecodePicture{})).bitmap.pixels, photo.pixels);

    // A padded bitmap travels as its rows alone.
    RGBABitmap padded{2, 2, 12, std::vector<std::uint8_t>(24, 0)};
    padded.pixels[0] = 1;
    // Each row is 8 bytes of pixels and 4 of padding, so the second row starts at 12 here and at 8
    // once the padding is gone.
    padded.pixels[12] = 2;
    const RGBABitmap read = std::get<DecodedPicture>(roundTrip(DecodedPicture{padded}, ReadThumbnail{2})).bitmap;
    EXPECT_EQ(read.bytesPerRow, 8U);
    EXPECT_EQ(read.pixels[0], 1);
    EXPECT_EQ(read.pixels[8], 2);

    // The row picture's pixels travel inside the body, unlike those of a decoded picture.
    const ThumbnailFiles files{{1, 2}, {3}, {4, 5, 6}, picture(56, 40)};
    const ThumbnailFiles back = std::get<ThumbnailFiles>(roundTrip(files, RenderThumbnails{DeclaredContent::image}));
    EXPECT_EQ(back.preview, files.preview);
    EXPECT_EQ(back.row, files.row);
    EXPECT_EQ(back.rowPicture.width, 56);

    // The boxes touch the edges of the 100 by 20 picture, which is allowed: 95 + 5 is 100. The
    // code's payload is neither UTF-8 nor free of null bytes, and its length is given because the
    // literal would otherwise end at the null.
    const PictureLayout layout{
        {{"Harbour lights", 0, 0, 90, 20}}, {{"Harbour", 0, 0, 50, 20}}, {{std::string("\xFF\x00", 2), 95, 0, 5, 5}}};
    const PictureLayout found = std::get<PictureLayout>(roundTrip(layout, AnalyzeImage{"eng", 100, 20}));
    EXPECT_EQ(found.lines, layout.lines);
    EXPECT_EQ(found.codes, layout.codes) << "a code's payload as read";
    // A failure is accepted in place of the page count that was asked for, and its description
    // survives the trip.
    EXPECT_EQ(std::get<MediaFailed>(roundTrip(MediaFailed{MediaFailure::filePreviewFailed, "why"}, CountPages{})).description, "why");
}

TEST(MediaAnswer, AnswersBeyondTheRequestsBoundsAreRefused)
{
    struct Case {
        const char* name;
        MediaRequest request;
        std::uint32_t kind;
        std::vector<std::uint8_t> body;
        // A function, so that the file is made only when its case runs. The default stands for a
        // message that brought no descriptor.
        std::function<FileDescriptor()> rows = [] { return FileDescriptor(); };
    };
    const std::uint32_t pictureKind = answerKind(DecodedPicture{});
    // 300 pixels is wider than both limits it is tried against, 256 and 100.
    const std::vector<std::uint8_t> bigPicture = wireBody(DecodedPicture{picture(300, 2)});
    // Only the two size fields. A 4 by 4 picture needs exactly 64 bytes of rows; the cases below
    // offer 48, 80, or 64 with a seal missing.
    const std::vector<std::uint8_t> fourByFour = body([](WireWriter& out) {
        out.i32(4);
        out.i32(4);
    });
    // The write seal keeps pixels from changing after they are checked. The shrink seal keeps the
    // file from being cut short, which would kill a reader that had mapped it with SIGBUS.
    const int allSeals = F_SEAL_WRITE | F_SEAL_GROW | F_SEAL_SHRINK;
    // Kinds 31 and 40 lie on either side of 32: a kind used as a bit number in a 32-bit mask has
    // to be range-checked first, because shifting by 40 is undefined.
    const std::vector<Case> cases{
        {"a picture for a page count", CountPages{}, pictureKind, wireBody(DecodedPicture{picture(1, 1)}),
         [] { return wireRows(DecodedPicture{picture(1, 1)}); }},
        {"thumbnail files for a picture", DecodePicture{}, answerKind(ThumbnailFiles{}),
         wireBody(ThumbnailFiles{{}, {}, {}, picture(1, 1)})},
        {"a kind that does not exist", CountPages{}, 31, {}},
        {"a kind past the bits", CountPages{}, 40, {}},
        {"a picture wider than asked for", ReadThumbnail{256}, pictureKind, bigPicture},
        {"a picture wider than a Quick Look picture may be", FilePicture{100}, pictureKind, bigPicture},
        {"rows short of the picture", DecodePicture{}, pictureKind, fourByFour, [&] { return memoryFile(4 * 4 * 3, allSeals); }},
        {"rows past the picture", DecodePicture{}, pictureKind, fourByFour, [&] { return memoryFile(4 * 4 * 5, allSeals); }},
        {"rows the helper may still write", DecodePicture{}, pictureKind, fourByFour,
         [&] { return memoryFile(4 * 4 * 4, F_SEAL_GROW | F_SEAL_SHRINK); }},
        {"rows that may still shrink", DecodePicture{}, pictureKind, fourByFour,
         [&] { return memoryFile(4 * 4 * 4, F_SEAL_WRITE | F_SEAL_GROW); }},
        {"a picture without its rows", DecodePicture{}, pictureKind, fourByFour},
        {"rows in the body", DecodePicture{}, pictureKind, body([](WireWriter& out) {
             // The file beside this body has the right size and seals, so the 64 extra bytes in
             // front of the size fields are all that is wrong.
             out.bytes().resize(4 * 4 * 4);
             out.i32(4);
             out.i32(4);
         }),
         [&] { return memoryFile(4 * 4 * 4, allSeals); }},
        {"a descriptor beside a page count", CountPages{}, answerKind(PageCount{}), body([](WireWriter& out) { out.i32(3); }),
         [&] { return memoryFile(16, allSeals); }},
        {"a picture without a size", DecodePicture{}, pictureKind, {1, 2, 3}},
        {"a picture of no pixels", DecodePicture{}, pictureKind, body([](WireWriter& out) {
             // One zero side is enough to refuse a picture, even though the other is valid.
             out.i32(0);
             out.i32(5);
         })},
        {"a picture of negative width", DecodePicture{}, pictureKind, body([](WireWriter& out) {
             // Both sides are negative on purpose: -4 times -4 is 16, the same area as 4 by 4, so
             // a check of the product alone would let it pass.
             out.i32(-4);
             out.i32(-4);
         })},
        {"a row picture larger than a row", RenderThumbnails{DeclaredContent::image}, answerKind(ThumbnailFiles{}),
         wireBody(ThumbnailFiles{{}, {}, {}, picture(257, 10)})},
        {"a thumbnail file longer than its limit", RenderThumbnails{DeclaredContent::image}, answerKind(ThumbnailFiles{}),
         body([](WireWriter& out) { out.u64(MediaLimits::thumbnailFileBytes + 1); })},
        {"a length past the end", RecognizeText{"eng"}, answerKind(PictureText{}), body([](WireWriter& out) {
             // Claims 100 bytes and supplies one, so the length has to be compared with what is
             // left before it is used. The cases that claim one byte more than a limit send no
             // content at all.
             out.u64(100);
             out.u8('a');
         })},
        {"a text longer than recognition may give", RecognizeText{"eng"}, answerKind(PictureText{}),
         body([](WireWriter& out) { out.u64(MediaLimits::recognisedTextBytes + 1); })},
        {"a box outside the picture", AnalyzeImage{"eng", 100, 20}, answerKind(PictureLayout{}),
         wireBody(PictureLayout{{{"line", 90, 0, 20, 10}}, {}, {}})},
        {"a box of negative height", AnalyzeImage{"eng", 100, 20}, answerKind(PictureLayout{}),
         wireBody(PictureLayout{{{"line", 0, 10, 5, -5}}, {}, {}})},
        {"more lines than a picture holds", AnalyzeImage{"eng", 100, 20}, answerKind(PictureLayout{}),
         body([](WireWriter& out) { out.u32(MediaLimits::layoutEntries + 1); })},
        {"a failure of an unknown kind", CountPages{}, answerKind(MediaFailed{}), body([](WireWriter& out) {
             // The empty text after it is well formed, which leaves the unknown kind as the only
             // reason to refuse.
             out.u8(200);
             out.text("");
         })},
        {"a page count of none", CountPages{}, answerKind(PageCount{}), body([](WireWriter& out) { out.i32(0); })},
        {"bytes after the last field", CountPages{}, answerKind(PageCount{}), body([](WireWriter& out) {
             // Three pages is a valid answer by itself; the single byte after it is what gets the
             // message refused.
             out.i32(3);
             out.u8(0);
         })},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Only MalformedMessage counts: any other exception, such as a failed allocation from a
        // huge length, fails the case.
        EXPECT_THROW(decodedAnswer(each.kind, each.body, answerBounds(each.request), each.rows()), MalformedMessage);
    }
}

TEST(MediaAnswer, TheLongestBodyARequestAllowsIsWhatItsLargestAnswerNeeds)
{
    // A picture's rows travel beside the body.
    EXPECT_LT(answerBounds(ReadThumbnail{256}).bodyBytes, 2048U);
    // This request names no largest side, and its body still stays small because it carries the
    // size and not the pixels.
    EXPECT_LT(answerBounds(DecodePicture{}).bodyBytes, 2048U);
    // The exception, because the row picture travels in the body: 256 by 256 pixels at four bytes
    // are 262,144 bytes, and the thumbnail files come on top.
    EXPECT_GT(answerBounds(RenderThumbnails{DeclaredContent::image}).bodyBytes, 256U * 256 * 4);
    EXPECT_LT(answerBounds(CountPages{}).bodyBytes, 2048U);
}

} // namespace
} // namespace tavlo

// What the media helper answers, and the bounds the application holds every answer to.
//
// A request allows only the answers that fit it (a thumbnail request gets thumbnail files or a
// failure, a page count a number or nothing), and each answer is read against the request's
// bounds: a picture no larger than asked for, whose bytes are exactly its rows; texts, files and
// lists no longer than their limits; boxes inside the picture they were found in. An answer that
// breaks any of them is a MalformedMessage, and nothing of it is used.
#pragma once

#include "Platform/Imaging/RGBABitmap.h" // a plain struct: no image library comes with it
#include "Platform/Files/FileDescriptor.h"
#include "Platform/MediaProtocol/MediaRequest.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace tavlo {

// Why the helper gave no result; the media services turn it into their own errors.
enum class MediaFailure : std::uint8_t {
    undecodableImage = 1, // image or PDF bytes that do not decode
    unsupportedType, // bytes of a type that has no picture
    filePreviewFailed, // a copied file whose picture cannot be drawn
    notAPicture, // a copied file that is neither a picture nor the PDF it was said to be
    recognitionFailed, // the recognition engine failed
    encodingFailed, // a thumbnail could not be encoded as a file
};

struct MediaFailed {
    MediaFailure failure = MediaFailure::undecodableImage;
    // What went wrong, in words for the log; never text found in the picture.
    std::string description;
};

// The three thumbnail files, encoded (HEIC), and the row variant's pixels for the memory cache.
struct ThumbnailFiles {
    std::vector<std::uint8_t> preview;
    std::vector<std::uint8_t> card;
    std::vector<std::uint8_t> row;
    RGBABitmap rowPicture{};
};

struct DecodedPicture {
    RGBABitmap bitmap{};
};

// The fact asked for cannot be had (no picture, no pages): an ordinary outcome, not a failure.
struct NoFact { };

struct PageCount {
    std::int32_t pages = 0;
};

// Recognised lines, joined by line feeds.
struct PictureText {
    std::string text;
};

// Where text lines, words and codes lie in the picture, in pixels from its top left.
struct PictureLayout {
    struct Found {
        std::string text;
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
        bool operator==(const Found&) const = default;
    };
    std::vector<Found> lines;
    std::vector<Found> words;
    // A code's payload as it was read; it need not be UTF-8.
    std::vector<Found> codes;
};

using MediaAnswer = std::variant<MediaFailed, ThumbnailFiles, DecodedPicture, NoFact, PageCount, PictureText, PictureLayout>;

struct AnswerBounds {
    // The kinds the request allows, one bit (1 << kind) each.
    std::uint32_t kinds = 0;
    // The largest body of any of them.
    std::size_t bodyBytes = 0;
    // A decoded picture's longest side and pixel count.
    std::int32_t pictureSide = 0;
    std::int64_t picturePixels = 0;
    // The picture a layout was found in.
    std::int32_t layoutWidth = 0;
    std::int32_t layoutHeight = 0;
};

AnswerBounds answerBounds(const MediaRequest& request);

// The rows of a bitmap without the padding its rows may have: how pictures travel between the
// application and its helper.
std::vector<std::uint8_t> packedRows(const RGBABitmap& bitmap);

// An answer as it is sent: a decoded picture's rows, which travel in a sealed memory file beside
// the frame (a 12-megapixel photo is 48 MB of them: through the socket they doubled the time of a
// full-size decode), and the body, which for a picture holds its size alone.
struct EncodedAnswer {
    std::vector<std::uint8_t> rows;
    std::vector<std::uint8_t> rest;
};

std::uint32_t answerKind(const MediaAnswer& answer);
EncodedAnswer encodedAnswer(MediaAnswer answer);
// Throws MalformedMessage for an answer the bounds do not allow: among them a picture whose `rows`
// are not a sealed memory file of exactly its rows, and a descriptor beside any other answer.
MediaAnswer decodedAnswer(std::uint32_t kind, std::vector<std::uint8_t> body, const AnswerBounds& bounds, const FileDescriptor& rows);

} // namespace tavlo

// What the application asks of its media helper. Every request travels with one input beside it:
// the bytes to read in a sealed memory file, or a copied file opened for reading by the
// application; never a path the helper would open itself.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace tavlo {

// What a clip's bytes claim to be, from their pasteboard type.
enum class DeclaredContent : std::uint8_t { pdf = 1, image = 2, other = 3 };

// The three variants of a thumbnail, encoded as the thumbnail files hold them, from image or PDF
// bytes.
struct RenderThumbnails {
    DeclaredContent declared = DeclaredContent::other;
};

// The same from a copied file: a picture by its content, or its first page when it is a PDF and
// `pdfIfNotPicture` says the file's type is PDF.
struct RenderFileThumbnails {
    bool pdfIfNotPicture = false;
};

// A stored thumbnail file decoded, when its longer side is at most `largestSide`.
struct ReadThumbnail {
    std::int32_t largestSide = 0;
};

// A picture at full size, upright, within the pixel budget.
struct DecodePicture { };

// A copied file's picture (an image, or a PDF's first page) at most `pixelSize` on its longer side.
struct FilePicture {
    std::int32_t pixelSize = 0;
};

// The number of pages of a PDF.
struct CountPages { };

// The text in a picture, in the engine's languages ("eng+tur").
struct RecognizeText {
    std::string languages;
};

// The lines, words and codes in a decoded picture, handed over as rows of width × 4 bytes.
struct AnalyzeImage {
    std::string languages;
    std::int32_t width = 0;
    std::int32_t height = 0;
};

using MediaRequest = std::variant<RenderThumbnails, RenderFileThumbnails, ReadThumbnail, DecodePicture, FilePicture, CountPages,
                                  RecognizeText, AnalyzeImage>;

// The kind a frame names the request by, and the parameters it carries.
std::uint32_t requestKind(const MediaRequest& request);
std::vector<std::uint8_t> encodedRequest(const MediaRequest& request);
// Throws MalformedMessage for an unknown kind or a body that does not hold the kind's parameters.
MediaRequest decodedRequest(std::uint32_t kind, std::span<const std::uint8_t> body);

} // namespace tavlo

// The bounds of what the application and its media helper exchange. The helper keeps within them;
// the application checks every answer against them and takes nothing beyond.
#pragma once

#include "Platform/Imaging/ImagingLibrary.h" // the pixel budget alone: no image library comes with it

#include <cstddef>
#include <cstdint>

namespace tavlo::MediaLimits {

// A picture decoded at full size holds at most the decoders' pixel budget.
inline constexpr std::int64_t picturePixels = ImagingLibrary::pixelBudget;
// The longest side of a thumbnail variant (the preview's), and of the row variant.
inline constexpr std::int32_t thumbnailSide = 1600;
inline constexpr std::int32_t rowThumbnailSide = 256;
// The longest side of a copied file's picture in the Quick Look preview.
inline constexpr std::int32_t filePictureSide = 4096;
// One encoded thumbnail file.
inline constexpr std::size_t thumbnailFileBytes = std::size_t{32} << 20;
// The text recognised in one picture, and the languages asked for ("eng+tur").
inline constexpr std::size_t recognisedTextBytes = std::size_t{4} << 20;
inline constexpr std::size_t languagesBytes = 4096;
// The lines, words and codes found in one picture, and the text of each.
inline constexpr std::size_t layoutEntries = 200'000;
inline constexpr std::size_t layoutTextBytes = 64 * 1024;
inline constexpr std::size_t layoutBytes = std::size_t{64} << 20;
// What a failure says about itself.
inline constexpr std::size_t descriptionBytes = 1024;
// The body of a request (its parameters: the input travels beside it).
inline constexpr std::size_t requestBytes = languagesBytes + 64;

} // namespace tavlo::MediaLimits

// A picture's bytes opened for reading: its header at once, its pixels only on request.
//
// Opening reads the header alone, so the size and orientation are known before anything is
// decoded; every decode first checks the first image against ImagingLibrary::pixelBudget and gives
// nothing past it. Decodes are downscaled while loading where the format allows (JPEG, WebP),
// apply the EXIF orientation, and never use a thumbnail embedded in the file. Only the loaders
// ImagingLibrary allows are used; anything else is no source at all. A multi-image file (an
// animated GIF, a TIFF with pages) is read by its first image. Upright PNGs and JPEGs held in
// memory decode at full size without the library's intermediate copies (PNGDecoding.h,
// JPEGDecoding.h).
#pragma once

#include "Platform/Imaging/RGBABitmap.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>

struct _VipsSource; // the image library's own, kept out of this header

namespace tavlo {

class ImageSource {
public:
    // A source over bytes the caller keeps alive for the source's whole life; none when no
    // allowed loader reads them.
    static std::optional<ImageSource> fromBytes(std::span<const std::uint8_t> bytes);
    // A source over a regular file (a FIFO or a device is refused without being read); none when
    // it cannot be opened or no allowed loader reads it.
    static std::optional<ImageSource> fromFile(const std::filesystem::path& file);

    ImageSource(ImageSource&&) noexcept;
    ImageSource& operator=(ImageSource&&) noexcept;
    ~ImageSource();

    // The first image's size as stored, before any orientation is applied; at least 1 each.
    std::int64_t storedWidth() const;
    std::int64_t storedHeight() const;
    // Its EXIF orientation (1 to 8), 1 when the file names none or names something else.
    int orientation() const;
    bool fitsPixelBudget() const;

    // The first image, upright, with its longer side at most `maxPixelSize` (never enlarged,
    // aspect kept). None past the budget, or when decoding fails or the file is truncated.
    std::optional<RGBABitmap> thumbnail(int maxPixelSize) const;
    // The first image at full size, upright; none as above.
    std::optional<RGBABitmap> decode() const;

private:
    struct State;
    // Takes over the library's source (null: none) over `bytes` (empty for a file) and reads its
    // header.
    static std::optional<ImageSource> opened(_VipsSource* source, std::span<const std::uint8_t> bytes);
    explicit ImageSource(std::unique_ptr<State> state);

    std::unique_ptr<State> state_;
};

} // namespace tavlo

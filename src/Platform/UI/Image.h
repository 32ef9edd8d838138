// An image as views show it: the encoded bytes of a PNG or JPEG file and the pixel size read from
// their header. The handle is cheap to copy and shares its bytes; decoding happens where it is
// drawn, once per handle, so the view layer stays free of any image library.
#pragma once

#include "Platform/UI/Geometry.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <vector>

namespace tavlo::ui {

class ImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Image {
public:
    enum class Format { png, jpeg };

    // Throws ImageError when the bytes are neither a PNG nor a JPEG file, or their header does not
    // give a size of at least one pixel each way.
    static Image fromEncoded(std::vector<std::uint8_t> bytes);

    Format format() const { return storage_->format; }
    // In pixels; views show one pixel per point unless they scale the image.
    Size pixelSize() const { return storage_->pixelSize; }
    const std::vector<std::uint8_t>& bytes() const { return storage_->bytes; }

    // The same bytes, not merely equal ones.
    bool operator==(const Image& other) const { return storage_ == other.storage_; }

private:
    struct Storage {
        std::vector<std::uint8_t> bytes;
        Format format;
        Size pixelSize;
    };
    explicit Image(std::shared_ptr<const Storage> storage) : storage_(std::move(storage)) {}

    std::shared_ptr<const Storage> storage_;
};

} // namespace tavlo::ui

// An image as views show it: either the encoded bytes of a PNG or JPEG file with the pixel size
// read from their header, or a decoded bitmap that another part of the program made (a thumbnail).
// The handle is cheap to copy and shares its bytes or pixels; an encoded image is decoded where it
// is drawn, once per handle, so the view layer stays free of any image library, and a bitmap is
// drawn from its own pixels, never copied.
#pragma once

#include "Platform/Imaging/RGBABitmap.h" // a plain struct: no image library comes with it
#include "Platform/UI/Layout/Geometry.h"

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
    enum class Format { png, jpeg, bitmap };

    // Throws ImageError when the bytes are neither a PNG nor a JPEG file, or their header does not
    // give a size of at least one pixel each way.
    static Image fromEncoded(std::vector<std::uint8_t> bytes);
    // Shares the bitmap (premultiplied RGBA, rows from the top). Throws ImageError when there is
    // none, it has no pixels, or its rows or pixel bytes are shorter than its size says.
    static Image fromBitmap(std::shared_ptr<const RGBABitmap> bitmap);

    Format format() const { return storage_->format; }
    // In pixels; views show one pixel per point unless they scale the image.
    Size pixelSize() const { return storage_->pixelSize; }
    // The encoded bytes; empty for a bitmap.
    const std::vector<std::uint8_t>& bytes() const { return storage_->bytes; }
    // The pixels of an image made from a bitmap; null for an encoded one.
    const RGBABitmap* bitmap() const { return storage_->bitmap.get(); }
    // What copies of one handle share, and every image made from one bitmap, for caches of what
    // was drawn from it: a view that wraps the same thumbnail anew at each evaluation draws from
    // what it drew before, not from a fresh decode and scale.
    const void* identity() const { return storage_->bitmap ? static_cast<const void*>(storage_->bitmap.get()) : storage_.get(); }

    // The same bytes or bitmap, not merely equal ones.
    bool operator==(const Image& other) const { return identity() == other.identity(); }

private:
    struct Storage {
        std::vector<std::uint8_t> bytes;
        Format format;
        Size pixelSize;
        std::shared_ptr<const RGBABitmap> bitmap;
    };
    explicit Image(std::shared_ptr<const Storage> storage) : storage_(std::move(storage)) { }

    std::shared_ptr<const Storage> storage_;
};

} // namespace tavlo::ui

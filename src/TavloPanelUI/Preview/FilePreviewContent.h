// What the Preview Lift's Quick Look shows of a file: its picture (an image, or a PDF's first page)
// when it has one, else its name, size and type for the generic preview.
//
// Reading never trusts what the path names: it opens without blocking and takes regular files
// only (a FIFO or a device gets the generic preview at once). The picture is the media helper's
// to draw from the file handed to it, at most `pixelSize` pixels on its longer side (itself at most
// 4,096): an image within the pixel budget, or a PDF's first page when the PDF is at most 256 MB.
// Nothing plays. Its file work blocks: call it off the main thread.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "Platform/UI/Drawing/Image.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace tavlo {

class MediaDecoding;

struct FilePreviewContent {
    static constexpr int maximumPixelSize = 4096;

    std::optional<ui::Image> picture;
    std::string name;
    // Lowercased, without the dot; empty when the name has none.
    std::string extension;
    std::int64_t byteSize = 0;

    // Without decoding, only the generic preview.
    static Task<FilePreviewContent> read(std::filesystem::path file, int pixelSize, std::shared_ptr<MediaDecoding> decoding);
};

} // namespace tavlo

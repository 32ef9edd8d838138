// What the Preview Lift's Quick Look shows of a file: its picture (an image, or a PDF's first page)
// when it has one, else its name, size and type for the generic preview.
//
// Reading never trusts what the path names: it opens without blocking and takes regular files
// only (a FIFO or a device gets the generic preview at once), reads a PDF only up to 256 MB, and
// decodes an image only within the imaging layer's pixel budget. A picture is at most `pixelSize`
// pixels on its longer side (itself at most 4,096). Nothing plays. Blocking work: call it off the
// main thread.
#pragma once

#include "Platform/UI/Drawing/Image.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tavlo {

struct QuickLookFile {
    static constexpr std::int64_t pdfByteLimit = 256LL * 1024 * 1024;
    static constexpr int maximumPixelSize = 4096;

    std::optional<ui::Image> picture;
    std::string name;
    // Lowercased, without the dot; empty when the name has none.
    std::string extension;
    std::int64_t byteSize = 0;

    static QuickLookFile read(const std::filesystem::path& file, int pixelSize);
};

} // namespace tavlo

// Live Text: what an image holds that a user may select or copy. Words and lines of recognised
// text and machine-readable codes (their payload), each with the box it covers in the image's
// pixels (origin at the top left). The analysis runs off the main thread; a cancelled task ends
// with CancellationError and its result never arrives.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/SharedBitmap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavlo {

struct ImageAnalysis {
    struct Box {
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::int32_t width = 0;
        std::int32_t height = 0;
        bool operator==(const Box&) const = default;
    };
    struct Text {
        std::string text;
        Box box;
        bool operator==(const Text&) const = default;
    };
    struct Code {
        std::string payload;
        Box box;
        bool operator==(const Code&) const = default;
    };

    std::vector<Text> lines;
    std::vector<Text> words;
    std::vector<Code> codes;

    bool operator==(const ImageAnalysis&) const = default;
};

class ImageAnalyzing {
public:
    virtual ~ImageAnalyzing() = default;

    // Whether analysis can run here at all (the recognition data is installed).
    virtual bool isSupported() const = 0;
    virtual Task<ImageAnalysis> analyze(SharedBitmap image) = 0;
};

} // namespace tavlo

// Recognition of text in images.
#pragma once

#include "Platform/Concurrency/Task.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tavlo {

class TextRecognizing {
public:
    virtual ~TextRecognizing() = default;

    // The text recognised in the encoded image, in the given recognition languages (possibly none);
    // throws when recognition fails or is cancelled.
    virtual Task<std::string> recognizeText(std::vector<std::uint8_t> imageData, std::vector<std::string> languages) = 0;
};

} // namespace tavlo

// What rendering a paste shape may need besides the payload.
#pragma once

#include "Platform/Text/URL.h"

#include <optional>
#include <string>

namespace tavlo {

struct ShapeContext {
    std::optional<std::string> title; // of a titled link
    std::optional<URL> url; // of a titled link
    std::optional<std::string> codeLanguage; // named on a code block
};

} // namespace tavlo

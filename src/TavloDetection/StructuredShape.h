// Whether a copied text as a whole is a JSON document, XML, HTML, YAML or a delimited table.
//
// Until the shape tests are built no text has a shape.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tavlo {

struct StructuredShape {
    struct JSON {
        std::string root; // "object" or "array"
    };
    struct XML {
        bool wellFormed;
    };
    struct CSV {
        std::string delimiter; // "csv" or "tsv"
    };
    struct InvalidJSON {}; // framed like JSON, with keys, but not valid
    struct HTML {};
    struct YAML {};

    std::variant<JSON, XML, CSV, InvalidJSON, HTML, YAML> shape;

    // The shape of the text, reading at most `limit` bytes of it in depth.
    static std::optional<StructuredShape> detect(std::string_view text, std::int64_t limit);
};

} // namespace tavlo

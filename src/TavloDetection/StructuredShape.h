// Whether a copied text as a whole is a JSON document, XML, HTML, YAML or a delimited table.
//
// A text framed by "<" and ">" is read as markup first; one framed by brackets or braces as JSON
// (valid, or invalid but holding key-like quotes). Everything else, and a framed text that is
// neither, is tried as YAML and then as a table of tab-, comma- or semicolon-separated fields.
//
// Every test is bounded whatever the text's length: JSON is validated and XML parsed only within
// `limit` bytes (above it a 64-byte look decides JSON and XML is taken as well formed), the markup
// test reads 256 characters, the key-quote probe 4096 bytes, and the YAML and table tests a window
// of at most 8192 bytes (400 lines for YAML, 2000 for tables). XML is checked by expat without
// fetching anything: no handlers, no external entities, parameter entities off, and expat's
// protection against entity expansion at its defaults.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tavlo {

struct StructuredShape {
    struct JSON {
        std::string root; // "object" or "array", after the text's first byte
        bool operator==(const JSON&) const = default;
    };
    struct XML {
        bool wellFormed; // false for a document with an XML declaration that did not parse
        bool operator==(const XML&) const = default;
    };
    struct CSV {
        std::string delimiter; // "csv" or "tsv"
        bool operator==(const CSV&) const = default;
    };
    struct InvalidJSON { // framed like JSON, with keys, but not valid
        bool operator==(const InvalidJSON&) const = default;
    };
    struct HTML {
        bool operator==(const HTML&) const = default;
    };
    struct YAML {
        bool operator==(const YAML&) const = default;
    };

    std::variant<JSON, XML, CSV, InvalidJSON, HTML, YAML> shape;

    bool operator==(const StructuredShape&) const = default;

    // The shape of the text, reading at most `limit` bytes of it in depth.
    static std::optional<StructuredShape> detect(std::string_view text, std::int64_t limit);

    // The branch of a text framed by brackets or braces: JSON, invalid JSON or nothing.
    static std::optional<StructuredShape> detectJSON(std::string_view text, std::int64_t limit);
    // The branch of a text framed by "<" and ">": HTML, XML or nothing.
    static std::optional<StructuredShape> detectMarkup(std::string_view text, std::int64_t limit);

    // What the YAML and table tests read: the text up to 8192 bytes, cut back to its last line end
    // within them when longer, ill-formed UTF-8 repaired.
    static std::string scanWindow(std::string_view text);

    static bool looksLikeYAML(std::string_view window);
    // The key of one YAML line ("name" of "name: value" or "name:"), or none.
    static std::optional<std::string_view> yamlKey(std::string_view line);

    // "tsv" or "csv" when every line holds the same number of delimiters outside quotes and the
    // fields read like a table's.
    static std::optional<std::string> csvDelimiter(std::string_view window);

private:
    // The first `most` lines of a window that hold anything once one final carriage return is
    // dropped, so that CR LF line ends read as line feeds.
    static std::vector<std::string_view> windowLines(std::string_view window, std::size_t most);

    static bool exceeds(std::string_view text, std::int64_t limit) { return limit < 0 || text.size() > static_cast<std::uint64_t>(limit); }
};

} // namespace tavlo

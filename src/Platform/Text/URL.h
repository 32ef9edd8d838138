// A URL that keeps its text exactly as written and exposes the components of RFC 3986.
//
// Components are views into that text, never decoded or normalised, so what is shown, stored and
// compared is what the user or the source application wrote.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tavlo {

class URL {
public:
    // A URI or relative reference by RFC 3986; none for text that is neither (spaces, stray
    // brackets, bad percent escapes) and for a text of 4 GiB or more. A text without a scheme and
    // without a leading "//" has no host: "example.com/a" is a path, "//example.com/a" has the host
    // "example.com".
    static std::optional<URL> parse(std::string text);

    const std::string& text() const { return text_; }

    std::optional<std::string_view> scheme() const { return component(scheme_); }
    std::optional<std::string_view> userInfo() const { return component(userInfo_); }
    // Without user information, port or the brackets of an IPv6 address; may be empty ("file:///").
    std::optional<std::string_view> host() const { return component(host_); }
    std::optional<std::string_view> port() const { return component(port_); }
    std::string_view path() const { return *component(path_); }
    std::optional<std::string_view> query() const { return component(query_); }
    std::optional<std::string_view> fragment() const { return component(fragment_); }

    // Whether the scheme is `lowercaseName` in any letter case ("FILE:" is a file URL).
    bool hasScheme(std::string_view lowercaseName) const;

    bool operator==(const URL& other) const { return text_ == other.text_; }

private:
    // 32-bit offsets keep a URL at 88 bytes besides its text: a copy of a large folder holds one
    // per file.
    struct Range {
        static constexpr std::uint32_t absent = std::numeric_limits<std::uint32_t>::max();
        std::uint32_t offset = absent;
        std::uint32_t length = 0;

        bool present() const { return offset != absent; }
    };

    explicit URL(std::string text) : text_(std::move(text)) { }
    std::optional<std::string_view> component(const Range& range) const;

    std::string text_;
    Range scheme_, userInfo_, host_, port_, path_, query_, fragment_;
};

// The bytes behind the percent escapes of a component ("%20" becomes a space), which need not be
// UTF-8; a "%" not followed by two hexadecimal digits stays as it is.
std::string percentDecoded(std::string_view text);

} // namespace tavlo

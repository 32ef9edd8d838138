// The one table between pasteboard type identifiers and X selection targets.
//
// The rest of the program speaks the design's type identifiers ("public.utf8-plain-text",
// "public.html", ...); X clients offer MIME types and ICCCM atoms. Reading maps every target an
// owner offers to a type; writing maps every type to the targets it is served under. Targets
// without a row keep their own name both ways, so private types ("com.pemtar.Tavlo.own",
// "org.nspasteboard.source") travel unchanged. Nothing here talks to a server.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tavlo {

class X11SelectionTypes {
public:
    // One pasteboard type an owner offers, with the targets it can be read from, in the owner's order.
    struct OfferedType {
        std::string type;
        std::vector<std::string> targets;
        bool operator==(const OfferedType&) const = default;
    };

    // One target a type is served under, with the property type the answer carries.
    struct ServedTarget {
        std::string target;
        std::string propertyType;
        bool operator==(const ServedTarget&) const = default;
    };

    // The types behind the targets an owner lists, each once, in order of first appearance.
    // Protocol targets (TARGETS, TIMESTAMP, MULTIPLE, and those whose conversion has side
    // effects, such as DELETE) are no content and are left out. Several targets of one type
    // (UTF8_STRING and text/plain;charset=utf-8) become one type that lists both.
    static std::vector<OfferedType> offeredTypes(const std::vector<std::string>& targets);

    // The targets a type is served under, preferred first.
    static std::vector<ServedTarget> servedTargets(const std::string& type);

    // The bytes served for a type whose X convention wants fixed content (the password-manager
    // hint reads "secret"); otherwise the data as given.
    static std::string_view servedData(const std::string& type, std::string_view data);

    // Older text targets kept under their own names, with the type that makes them redundant
    // when the same owner offers it too (STRING, TEXT, COMPOUND_TEXT, text/plain).
    static const std::unordered_map<std::string, std::string>& legacyTypeAliases();

    static bool isProtocolTarget(std::string_view target);

    // The URIs of a text/uri-list, without comments and blank lines: views into `list`, so a list
    // of a large folder is not held once more as one string per file.
    static std::vector<std::string_view> splitURIList(std::string_view list);
    // A text/uri-list of the URIs, each line ended by CR LF.
    static std::string joinURIList(const std::vector<std::string>& uris);

    static constexpr std::string_view fileURLType = "public.file-url";
    static constexpr std::string_view plainTextType = "public.utf8-plain-text";
};

} // namespace tavlo

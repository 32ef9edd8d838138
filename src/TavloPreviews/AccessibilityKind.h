// The spoken kind of a clip: the word its spoken label uses for what the clip holds. Code in a
// named language carries the language's display name ("Ruby code").
#pragma once

#include <string>
#include <utility>

namespace tavlo {

struct AccessibilityKind {
    enum class Case {
        text,
        richText,
        markdown,
        link,
        email,
        phone,
        address,
        date,
        code,
        shellCommand,
        json,
        table,
        filePath,
        file,
        image,
        pdf,
        emoji,
        color,
        token,
        languageCode,
    };

    Case value;
    // The language's display name, for `languageCode` only.
    std::string languageName;

    AccessibilityKind(Case value) : value(value) { }
    static AccessibilityKind languageCode(std::string name)
    {
        AccessibilityKind kind(Case::languageCode);
        kind.languageName = std::move(name);
        return kind;
    }

    bool operator==(const AccessibilityKind&) const = default;
};

} // namespace tavlo

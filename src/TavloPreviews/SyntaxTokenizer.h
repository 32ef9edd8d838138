// The scan behind SyntaxRun::tokenize: one forward walk over a text's scalars that emits runs
// into lines.
//
// At each position the first rule that applies decides: a line feed starts a new line; whitespace
// runs to the next line feed; a comment (the language's line openers, then its block comment);
// then by the scalar: a string, a shell variable, an "@" name, a number, an identifier classified
// by keyword tables and what follows it, or one scalar of punctuation or plain text. Nothing makes
// it fail: an unterminated string ends at its line's end, an unclosed block comment at the text's.
#pragma once

#include "TavloPreviews/SyntaxRun.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace tavlo {

class SyntaxTokenizer {
public:
    // A language's comment openers and string quotes.
    struct Rules;

    SyntaxTokenizer(std::u32string_view scalars, SyntaxLanguage language, const SyntaxKeywords& keywords);

    std::vector<SyntaxRun::Line> run() &&;

private:
    std::size_t scanComment(std::size_t position) const;
    std::size_t scanString(std::size_t position) const;
    std::size_t scanWhile(std::size_t position, bool (*accepts)(char32_t)) const;
    std::size_t scanIdentifier(std::size_t position) const;
    // The first scalar after `position` on the same line that is not whitespace; none when the
    // line or the text ends first.
    std::optional<char32_t> nextOnLine(std::size_t position) const;
    TavloSyntaxColor identifierRole(std::size_t start, std::size_t end) const;
    TavloSyntaxColor stringRole(std::size_t end) const;
    void emit(std::size_t start, std::size_t end, TavloSyntaxColor role);
    void emitPart(std::size_t start, std::size_t end, TavloSyntaxColor role);

    std::u32string_view scalars_;
    SyntaxLanguage language_;
    const SyntaxKeywords& keywords_;
    const Rules& rules_;
    std::vector<SyntaxRun::Line> lines_;
    char32_t lastSignificant_ = 0;
    bool atTextStart_ = true;
    bool atLineStart_ = true;
};

} // namespace tavlo

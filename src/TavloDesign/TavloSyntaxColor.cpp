// The syntax colour tokens, each made once on first use.
#include "TavloDesign/TavloSyntaxColor.h"

#include "TavloDesign/TavloColor.h"

#include <string>

namespace tavlo {
namespace {

// Maps each syntax role to a colour token and a font treatment, for views that paint highlighted
// code. This helper builds a role's own token, named from its raw text, so keyword becomes
// "syntax.keyword"; renaming an enumerator's raw text renames its token. token() is the single
// place where a role meets its colour, and resolve() goes through it, so both agree. Weight and
// underline are decided separately and do not depend on the token.
TavloColorToken syntaxToken(TavloSyntaxColor role, const TavloAdaptive<std::uint32_t>& colors)
{
    return TavloColorToken::fixed("syntax." + std::string(rawValue(role)), colors);
}

} // namespace

const TavloColorToken& token(TavloSyntaxColor role)
{
    // The first call builds all seven tokens, even when the role asked for is plain, because these
    // statics come before the switch. Later calls only pick a reference.
    static const TavloColorToken keyword = syntaxToken(TavloSyntaxColor::keyword, {0x9B2393, 0xFF7AB2, 0x7A1B74, 0xFFB0D2});
    static const TavloColorToken string = syntaxToken(TavloSyntaxColor::string, {0xB4261A, 0xFF8170, 0x8E1E14, 0xFFB3A8});
    static const TavloColorToken comment = syntaxToken(TavloSyntaxColor::comment, {0x5D6C79, 0x98A4B0, 0x46525C, 0xC2CAD2});
    static const TavloColorToken number = syntaxToken(TavloSyntaxColor::number, {0x1C00CF, 0xD9C97C, 0x1C00CF, 0xECE0A6});
    static const TavloColorToken type = syntaxToken(TavloSyntaxColor::type, {0x0B4F79, 0x5DD8FF, 0x0B4F79, 0x9BE7FF});
    static const TavloColorToken function = syntaxToken(TavloSyntaxColor::function, {0x326D74, 0x67B7A4, 0x24545A, 0x98D3C5});
    static const TavloColorToken attribute = syntaxToken(TavloSyntaxColor::attribute, {0x815F03, 0xE5B166, 0x634902, 0xF0CC96});
    switch (role) {
    case TavloSyntaxColor::plain:
        return TavloColor::textPrimary();
    case TavloSyntaxColor::keyword:
        return keyword;
    case TavloSyntaxColor::string:
        return string;
    case TavloSyntaxColor::comment:
        return comment;
    case TavloSyntaxColor::number:
        return number;
    case TavloSyntaxColor::type:
        return type;
    case TavloSyntaxColor::function:
        return function;
    case TavloSyntaxColor::attribute:
        return attribute;
    case TavloSyntaxColor::punctuation:
        return TavloColor::textSecondary();
    case TavloSyntaxColor::lineNumber:
        return TavloColor::textTertiary();
    case TavloSyntaxColor::error:
        return TavloColor::statusProblemInk();
    }
    // Reached only by a value outside the enumerators, such as a bad cast; it then reads as plain
    // text.
    return TavloColor::textPrimary();
}

ui::Font::Weight weight(TavloSyntaxColor role)
{
    return role == TavloSyntaxColor::keyword ? ui::Font::Weight::semibold : ui::Font::Weight::regular;
}

bool isUnderline(TavloSyntaxColor role)
{
    return role == TavloSyntaxColor::error;
}

ui::Color resolve(TavloSyntaxColor role, ui::Context& context)
{
    return token(role).resolve(context);
}

} // namespace tavlo

/*
 * Turns a template syntax error into the problem the editor shows, keeping the error's text except
 * for an unclosed placeholder, which has none to name.
 */
#include "TavloAppCore/SnippetPreview.h"

namespace tavlo {

SnippetPreview::Problem SnippetPreview::Problem::of(const TemplateSyntaxError& error)
{
    using Syntax = TemplateSyntaxError::Case;
    switch (error.errorCase()) {
    case Syntax::unclosedPlaceholder:
        return {Case::unclosedPlaceholder, {}};
    case Syntax::unknownPlaceholder:
        return {Case::unknownPlaceholder, error.text()};
    case Syntax::invalidDateOffset:
        return {Case::invalidDateOffset, error.text()};
    case Syntax::invalidArgument:
        return {Case::invalidArgument, error.text()};
    case Syntax::unknownSnippet:
        return {Case::unknownSnippet, error.text()};
    case Syntax::snippetCycle:
        return {Case::snippetCycle, error.text()};
    case Syntax::snippetNestingTooDeep:
        return {Case::nestingTooDeep, error.text()};
    case Syntax::invalidSnippet:
        return {Case::invalidSnippet, error.text()};
    }
    // Reached only by a value the switch does not list; leaving out a default lets compilers warn
    // about an unhandled case.
    return {Case::other, {}};
}

} // namespace tavlo

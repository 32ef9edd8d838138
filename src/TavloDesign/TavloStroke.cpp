// The stroke tokens, each made once on first use.
#include "TavloDesign/TavloStroke.h"

#include "TavloDomain/HashCombiner.h"

#include <algorithm>

namespace tavlo::TavloStroke {

// Keeps every named line style as an immutable local static and hands out references, so callers
// share one instance that is built thread-safely and lasts until statics are destroyed. Hairlines
// are computed per call instead, since they depend on the display. The hash covers width, gap and
// dash, the fields equality compares.
const Token& selectionRing()
{
    static const Token token{2.5, 2, {}};
    return token;
}

const Token& selectionRingPeek()
{
    static const Token token{3, 3, {}};
    return token;
}

const Token& selectionRingIC()
{
    // Centre line at 1.5 + 3.5 / 2 = 3.25, the same as selectionRing's 2 + 2.5 / 2, so swapping
    // them keeps path and radius.
    static const Token token{3.5, 1.5, {}};
    return token;
}

const Token& ringContrastLine()
{
    static const Token token{1, 0, {}};
    return token;
}

const Token& multiRing()
{
    static const Token token{2.5, 2, {}};
    return token;
}

const Token& inactiveRing()
{
    static const Token token{2.5, 2, {}};
    return token;
}

const Token& dashed()
{
    static const Token token{1, 0, {4, 3}};
    return token;
}

const Token& dropHover()
{
    static const Token token{1.5, 0, {}};
    return token;
}

const Token& insertionCaret()
{
    static const Token token{2, 0, {}};
    return token;
}

const Token& tokenSelected()
{
    static const Token token{1.5, 0, {}};
    return token;
}

const Token& keepOpen()
{
    static const Token token{1.5, 0, {}};
    return token;
}

const Token& accentInner()
{
    static const Token token{1.5, 0, {}};
    return token;
}

double hairlineWidth(double displayScale, bool increasedContrast)
{
    if (increasedContrast)
        return 1;
    // A scale below 1 still gives 1.
    return 1 / std::max(1.0, displayScale);
}

} // namespace tavlo::TavloStroke

std::size_t std::hash<tavlo::TavloStroke::Token>::operator()(const tavlo::TavloStroke::Token& token) const noexcept
{
    return tavlo::HashCombiner().add(token.width).add(token.gap).add(token.dash).value();
}

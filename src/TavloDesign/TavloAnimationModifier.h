// Animates the changes of a view with a motion token whenever `value` changes, honouring the
// desktop's reduce-motion setting by itself: the token's animation, or under reduce motion that of
// its reduced curve (none for tokens that apply at once, are omitted or step).
#pragma once

#include "TavloDesign/TavloMotionToken.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/View.h"

#include <concepts>

namespace tavlo {

template <std::equality_comparable Value> struct TavloAnimationModifier {
    TavloMotionToken token;
    Value value;

    ui::View body(ui::Context& context, const ui::View& content) const
    {
        return content.animation(token.animation(context.environment(ui::env::reduceMotion)), value);
    }
    bool operator==(const TavloAnimationModifier&) const = default;
};

template <std::equality_comparable Value> TavloAnimationModifier<Value> tavloAnimation(const TavloMotionToken& token, Value value)
{
    return {token, std::move(value)};
}

} // namespace tavlo

/*
 * Keeps the running animation in a thread-local that each call saves, replaces and restores, so
 * nested calls see the innermost one.
 */
#include "Platform/UI/Animation/Transaction.h"

namespace tavlo::ui {
namespace {

thread_local std::optional<Animation> current;

} // namespace

void withAnimation(const Animation& animation, const std::function<void()>& change)
{
    std::optional<Animation> outer = current;
    current = animation;
    try {
        change();
    } catch (...) {
        // Restored here too, or later changes would animate after a throw.
        current = outer;
        throw;
    }
    current = outer;
}

std::optional<Animation> currentTransactionAnimation()
{
    return current;
}

} // namespace tavlo::ui

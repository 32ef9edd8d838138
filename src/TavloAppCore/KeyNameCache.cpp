/*
 * Keeps an observable map from combination to layout name. Lookups read it and fall back to the
 * fixed text, while a refresh coroutine fills the gaps and publishes each name as it arrives.
 */
#include "TavloAppCore/KeyNameCache.h"

#include "TavloAppCore/KeyComboText.h"
#include "TavloSystem/KeyboardLayoutResolving.h"

#include <algorithm>

namespace tavlo {

std::shared_ptr<KeyNameCache> KeyNameCache::make(std::shared_ptr<KeyboardLayoutResolving> keyboard)
{
    return std::make_shared<KeyNameCache>(Private{}, std::move(keyboard));
}

KeyNameCache::KeyNameCache(Private, std::shared_ptr<KeyboardLayoutResolving> keyboard) : keyboard_(std::move(keyboard))
{
}

std::string KeyNameCache::keyName(const KeyCombo& combo) const
{
    const auto names = keyNames.get();
    const auto found = names.find(combo);
    return found != names.end() ? found->second : KeyComboText::string(combo);
}

Task<void> KeyNameCache::refreshKeyNames(std::vector<KeyCombo> combos)
{
    // The coroutine owns a reference, so the cache outlives its waits; this needs an object
    // already held by a shared pointer, as make returns.
    return refreshing(shared_from_this(), std::move(combos));
}

Task<void> KeyNameCache::refreshing(std::shared_ptr<KeyNameCache> self, std::vector<KeyCombo> combos)
{
    if (!self->keyboard_)
        co_return;
    std::vector<KeyCombo> distinct;
    for (const KeyCombo& combo : combos) {
        if (std::find(distinct.begin(), distinct.end(), combo) == distinct.end())
            distinct.push_back(combo);
    }
    for (const KeyCombo& combo : distinct) {
        // Looked up again for each combination, since an overlapping refresh may have named it
        // during an earlier wait.
        if (self->keyNames.get().contains(combo))
            continue;
        std::string name = co_await self->keyboard_->displayString(combo);
        // The map is copied after the wait, not before: writing back an older copy would drop
        // names added meanwhile.
        auto names = self->keyNames.get();
        names[combo] = std::move(name);
        self->keyNames.set(std::move(names));
    }
}

} // namespace tavlo

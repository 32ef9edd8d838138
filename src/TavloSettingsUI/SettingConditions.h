// A condition over several observed values (for showWhen and enableWhen): its test is run again,
// and told to the control, whenever any of them changes.
#pragma once

#include "TavloSettingsUI/SettingBinding.h"

#include <memory>
#include <vector>

namespace tavlo::settingsui {

// A change of one observed value: `changeOf(setting)` for anything with `observe`.
using ChangeTrigger = std::function<Subscription(std::function<void()>)>;

template <typename Source> ChangeTrigger changeOf(Source& source)
{
    return [&source](std::function<void()> changed) { return source.observe([changed = std::move(changed)](const auto&) { changed(); }); };
}

// A change of a binding's value; the binding is copied, so it may be a temporary.
template <typename T> ChangeTrigger changeOfBinding(const SettingBinding<T>& binding)
{
    return [observe = binding.observe](std::function<void()> changed) {
        return observe([changed = std::move(changed)](const T&) { changed(); });
    };
}

inline SettingBinding<bool> condition(std::function<bool()> holds, std::vector<ChangeTrigger> triggers)
{
    return {holds, [](bool) {},
            [holds, triggers = std::move(triggers)](std::function<void(const bool&)> observer) {
                auto subscriptions = std::make_shared<std::vector<Subscription>>();
                for (const ChangeTrigger& trigger : triggers)
                    subscriptions->push_back(trigger([holds, observer] { observer(holds()); }));
                return Subscription([subscriptions] { subscriptions->clear(); });
            }};
}

} // namespace tavlo::settingsui

// A control's two-way tie to a stored setting (`Setting<T>`) or any observable value: the control
// reads the value, hears of each real change, and writes a pick back at once. No control keeps a
// copy of its setting.
#pragma once

#include "Platform/Concurrency/Observable.h"

#include <functional>
#include <type_traits>

namespace tavlo::settingsui {

template <typename T> struct SettingBinding {
    std::function<T()> get;
    std::function<void(T)> set;
    std::function<Subscription(std::function<void(const T&)>)> observe;

    // Anything with get, set and observe: `Setting<T>`, `Observable<T>`. The source must outlive
    // the controls bound to it.
    template <typename Source> static SettingBinding to(Source& source)
    {
        return {[&source] { return source.get(); }, [&source](T value) { source.set(std::move(value)); },
                [&source](std::function<void(const T&)> observer) { return source.observe(std::move(observer)); }};
    }
};

// The binding of a setting, its value type deduced: `bindingTo(preferences.soundsEnabled)`.
template <typename Source> auto bindingTo(Source& source)
{
    return SettingBinding<std::decay_t<decltype(source.get())>>::to(source);
}

} // namespace tavlo::settingsui

// The environment as a singly linked list of bindings shared between maps.
#include "Platform/UI/EnvironmentValues.h"

#include <vector>

namespace tavlo::ui {

struct EnvironmentValues::Binding {
    const EnvironmentKeyBase* key;
    std::shared_ptr<const void> value;
    std::shared_ptr<const Binding> next;
};

const void* EnvironmentValues::find(const EnvironmentKeyBase& key) const
{
    for (const Binding* binding = bindings_.get(); binding != nullptr; binding = binding->next.get()) {
        if (binding->key == &key)
            return binding->value.get();
    }
    return key.defaultValue();
}

EnvironmentValues EnvironmentValues::with(const EnvironmentKeyBase& key, std::shared_ptr<const void> value) const
{
    // A key written again would leave its old binding behind, and a map rewritten for every change
    // of the desktop's appearance would grow without end. The bindings above the old one are copied
    // and the old one is left out; everything below it stays shared.
    const Binding* old = bindings_.get();
    while (old != nullptr && old->key != &key)
        old = old->next.get();
    if (old == nullptr)
        return EnvironmentValues(std::make_shared<const Binding>(Binding{&key, std::move(value), bindings_}));
    std::vector<const Binding*> above;
    for (const Binding* binding = bindings_.get(); binding != old; binding = binding->next.get())
        above.push_back(binding);
    std::shared_ptr<const Binding> rest = old->next;
    for (auto binding = above.rbegin(); binding != above.rend(); ++binding)
        rest = std::make_shared<const Binding>(Binding{(*binding)->key, (*binding)->value, std::move(rest)});
    return EnvironmentValues(std::make_shared<const Binding>(Binding{&key, std::move(value), std::move(rest)}));
}

} // namespace tavlo::ui

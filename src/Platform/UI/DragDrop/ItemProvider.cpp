/*
 * Holds a list of representations, unique by type name, and makes bytes only through their
 * loaders. Registration edits the list, the name queries copy from it, and load finds one entry
 * and awaits its loader.
 */
#include "Platform/UI/DragDrop/ItemProvider.h"

#include <algorithm>

namespace tavlo::ui {

void ItemProvider::registerRepresentation(std::string typeName, Visibility visibility, Loader load)
{
    // Must run before typeName is moved from below. A replaced type also moves to the end:
    // registering a, b and a again leaves b, a.
    std::erase_if(representations_, [&](const Representation& existing) { return existing.typeName == typeName; });
    representations_.push_back(Representation{std::move(typeName), visibility, std::move(load)});
}

std::vector<std::string> ItemProvider::typeNames() const
{
    std::vector<std::string> names;
    for (const Representation& representation : representations_)
        names.push_back(representation.typeName);
    return names;
}

std::vector<std::string> ItemProvider::publicTypeNames() const
{
    std::vector<std::string> names;
    for (const Representation& representation : representations_) {
        if (representation.visibility == Visibility::everyone)
            names.push_back(representation.typeName);
    }
    return names;
}

bool ItemProvider::hasType(std::string_view typeName) const
{
    return std::ranges::any_of(representations_, [&](const Representation& representation) { return representation.typeName == typeName; });
}

// The name is taken by value so that it lives in the coroutine's own frame. An unknown type and an
// empty loader both give none.
Task<std::optional<std::string>> ItemProvider::load(std::string typeName) const
{
    const auto found = std::ranges::find(representations_, typeName, &Representation::typeName);
    if (found == representations_.end() || !found->load)
        co_return std::nullopt;
    // The loader is copied first: the provider may be gone by the time the load resumes.
    const Loader loader = found->load;
    // The local loader stays in this frame until the awaited task finishes, which keeps its
    // captures alive for it.
    co_return co_await loader();
}

} // namespace tavlo::ui

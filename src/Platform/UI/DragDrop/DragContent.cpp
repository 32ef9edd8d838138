/*
 * Keeps two separate lists of named entries, one public and one private, and searches them
 * linearly by exact name. The setters either replace an entry's bytes in place or append a new
 * entry, so a name occurs at most once per list and the order of first declaration holds. Neither
 * setter looks at the other list, so one name may stand in both.
 */
#include "Platform/UI/DragDrop/DragContent.h"

#include <algorithm>

namespace tavlo::ui {
namespace {

// A template so that the setters get an iterator they can write through and the const queries a
// read-only one; a missing name gives the end iterator.
template <typename Entries> auto findEntry(Entries& entries, std::string_view type)
{
    return std::ranges::find_if(entries, [&](const auto& entry) { return entry.type == type; });
}

template <typename Entries> std::vector<std::string> typesOf(const Entries& entries)
{
    std::vector<std::string> types;
    for (const auto& entry : entries)
        types.push_back(entry.type);
    return types;
}

} // namespace

// Passing no bytes for a type that already has some makes it pending again.
void DragContent::setPublic(std::string mimeType, std::optional<std::string> bytes)
{
    // Setting a, b and then a again leaves the order a, b.
    if (const auto found = findEntry(public_, mimeType); found != public_.end()) {
        found->bytes = std::move(bytes);
        return;
    }
    public_.push_back(Entry{std::move(mimeType), std::move(bytes)});
}

void DragContent::setPrivate(std::string typeName, std::string bytes)
{
    if (const auto found = findEntry(private_, typeName); found != private_.end()) {
        found->bytes = std::move(bytes);
        return;
    }
    private_.push_back(Entry{std::move(typeName), std::move(bytes)});
}

std::vector<std::string> DragContent::publicTypes() const
{
    return typesOf(public_);
}

std::vector<std::string> DragContent::privateTypes() const
{
    return typesOf(private_);
}

bool DragContent::hasPublic(std::string_view mimeType) const
{
    return findEntry(public_, mimeType) != public_.end();
}

// False for an undeclared type as well, so a caller that waits on this does not wait for bytes
// nobody promised.
bool DragContent::isPending(std::string_view mimeType) const
{
    const auto found = findEntry(public_, mimeType);
    return found != public_.end() && !found->bytes;
}

bool DragContent::hasPrivate(std::string_view typeName) const
{
    return findEntry(private_, typeName) != private_.end();
}

std::optional<std::string> DragContent::publicData(std::string_view mimeType) const
{
    const auto found = findEntry(public_, mimeType);
    if (found == public_.end())
        return std::nullopt;
    // Unfilled bytes and truly empty bytes look the same here; only isPending tells them apart.
    return found->bytes.value_or(std::string());
}

std::optional<std::string> DragContent::privateData(std::string_view typeName) const
{
    const auto found = findEntry(private_, typeName);
    if (found == private_.end())
        return std::nullopt;
    return found->bytes;
}

} // namespace tavlo::ui

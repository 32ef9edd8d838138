// What a drop target learns of the drag over it: where the pointer is (in the target's
// coordinates), the modifier keys held, and what the drag carries, asked by type name. Public types are the MIME types the
// drag offers; private types (this program's own identifiers, DragContent.h) are answered only for
// drags this process started, from the drag's own object, never from the offered formats: another
// application offering the same names is not believed. Bytes are read when asked.
#pragma once

#include "Platform/UI/Input/EventModifiers.h"
#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/DragDrop/ItemProvider.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::ui {

class DropInfo {
public:
    // This program's own type identifiers start so; offered by any other drag, they are ignored.
    static constexpr std::string_view privateTypePrefix = "com.pemtar.tavlo.";
    static bool isPrivateType(std::string_view type);

    using Reader = std::function<std::optional<std::string>(const std::string& type)>;

    DropInfo(Point location, std::vector<std::string> types, Reader read, EventModifiers modifiers = {})
        : location_(location), types_(std::move(types)), read_(std::move(read)), modifiers_(modifiers)
    {
    }

    Point location() const { return location_; }
    EventModifiers modifiers() const { return modifiers_; }
    // Every type the drag carries that this process may read, public and private.
    const std::vector<std::string>& types() const { return types_; }
    bool hasItemsConforming(const std::vector<std::string>& types) const;
    bool hasItemsConforming(std::string_view type) const;
    // None when the drag does not carry the type.
    std::optional<std::string> data(const std::string& type) const;
    // The drag's item as a provider of those of `types` it carries (none when it carries none of
    // them): the desktop's drags carry one item.
    std::vector<ItemProvider> itemProviders(const std::vector<std::string>& types) const;
    // The same drop seen from another view's coordinates.
    DropInfo at(Point location) const { return DropInfo(location, types_, read_, modifiers_); }

private:
    Point location_;
    std::vector<std::string> types_;
    Reader read_;
    EventModifiers modifiers_;
};

} // namespace tavlo::ui

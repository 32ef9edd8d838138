// What a drag carries, as a value: representations by type name, each with a loader that makes
// its bytes only when a drop asks for them, and each either public (offered to every application)
// or for this process only (references that mean nothing outside it). Built on the main thread;
// the drag that carries it asks `publicTypeNames` for what other applications may see.
#pragma once

#include "Platform/Concurrency/Task.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::ui {

class ItemProvider {
public:
    enum class Visibility { everyone, ownProcess };
    // None when the data cannot be made.
    using Loader = std::function<Task<std::optional<std::string>>()>;

    struct Representation {
        std::string typeName;
        Visibility visibility = Visibility::everyone;
        Loader load;
    };

    // A later registration of a type already offered replaces it.
    void registerRepresentation(std::string typeName, Visibility visibility, Loader load);

    const std::vector<Representation>& representations() const { return representations_; }
    // Every type, in registration order.
    std::vector<std::string> typeNames() const;
    // The types other applications may see.
    std::vector<std::string> publicTypeNames() const;
    bool hasType(std::string_view typeName) const;
    // The data of the type; none when it is not offered or cannot be made.
    Task<std::optional<std::string>> load(std::string typeName) const;

private:
    std::vector<Representation> representations_;
};

} // namespace tavlo::ui

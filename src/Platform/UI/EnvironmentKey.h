// A typed key of the environment, with the value a view reads where nothing above it wrote one.
//
// Keys are identities: declare each once, as an inline constant in a header, and refer to it
// everywhere by that name. The view layer's own keys are in EnvironmentKeys.h; a module adds keys
// of its own the same way:
//
//     inline const ui::EnvironmentKey<TavloTextScale> tavloTextScale{"tavloTextScale", TavloTextScale::medium};
//
// A value type needs operator==: a view that read a key is evaluated again only when the value it
// would read now differs from the one it read.
//
// A default the program learns only once it runs (the locale of messages, which follows the
// language the application reads from its preferences at the start of main) is given as a
// function instead, wrapped in MadeAtFirstRead: it is made at the first read and kept for the life
// of the process.
#pragma once

#include <concepts>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string_view>
#include <utility>

namespace tavlo::ui {

class EnvironmentKeyBase {
public:
    explicit EnvironmentKeyBase(std::string_view name, std::uint8_t nodeRoles = 0) : name_(name), nodeRoles_(nodeRoles) { }
    virtual ~EnvironmentKeyBase() = default;
    EnvironmentKeyBase(const EnvironmentKeyBase&) = delete;
    EnvironmentKeyBase& operator=(const EnvironmentKeyBase&) = delete;

    std::string_view name() const { return name_; }
    // The NodeRoles (NodeRoles.h) of a view that writes this key, for a pass that looks for the
    // views below such writes; none for most keys.
    std::uint8_t nodeRoles() const { return nodeRoles_; }
    virtual const void* defaultValue() const = 0;
    // Compares two values of this key's type.
    virtual bool equal(const void* left, const void* right) const = 0;

private:
    std::string_view name_;
    std::uint8_t nodeRoles_;
};

template <typename T> struct MadeAtFirstRead {
    // Explicit, so a braced default ("{}") stays a value of T.
    explicit MadeAtFirstRead(T (*make)()) : make(make) { }
    T (*make)();
};

template <std::equality_comparable T> class EnvironmentKey final : public EnvironmentKeyBase {
public:
    using Value = T;

    EnvironmentKey(std::string_view name, T defaultValue, std::uint8_t nodeRoles = 0)
        : EnvironmentKeyBase(name, nodeRoles), default_(std::move(defaultValue))
    {
    }
    EnvironmentKey(std::string_view name, MadeAtFirstRead<T> makeDefault, std::uint8_t nodeRoles = 0)
        : EnvironmentKeyBase(name, nodeRoles), makeDefault_(makeDefault.make)
    {
    }

    const void* defaultValue() const override
    {
        if (makeDefault_)
            std::call_once(made_, [this] { default_ = makeDefault_(); });
        return &*default_;
    }
    bool equal(const void* left, const void* right) const override { return *static_cast<const T*>(left) == *static_cast<const T*>(right); }

private:
    mutable std::optional<T> default_;
    T (*makeDefault_)() = nullptr;
    mutable std::once_flag made_;
};

} // namespace tavlo::ui

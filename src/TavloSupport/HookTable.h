// The callbacks one part of the application hands another in a struct, listed once beside that
// struct: each member's name and how to tell whether a value leaves it empty. The shell checks what
// it hands over against these tables and names every member it left empty, so that a control joined
// to nothing shows in the launch's log and its test instead of doing nothing for the user.
//
// For a struct of callbacks alone, `callbackMemberCount` counts its members at compile time, so
// that a static_assert beside the table catches a member added to the struct but not to the table.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tavlo {

template <typename Struct> class HookTable {
public:
    struct Hook {
        std::string_view name;
        std::function<bool(const Struct&)> isSet;
    };

    // A member whose value converts to false when it is empty: a callback, a pointer, an optional.
    template <typename Member> static Hook hook(std::string_view name, Member Struct::*member)
    {
        return {name, [member](const Struct& value) { return static_cast<bool>(value.*member); }};
    }

    HookTable(std::string_view owner, std::vector<Hook> hooks) : owner_(owner), hooks_(std::move(hooks)) { }

    // "Owner.member" for each listed member the value leaves empty, in the table's order.
    std::vector<std::string> emptyIn(const Struct& value) const
    {
        std::vector<std::string> empty;
        for (const Hook& hook : hooks_)
            if (!hook.isSet(value))
                empty.push_back(std::string(owner_) + "." + std::string(hook.name));
        return empty;
    }

    std::size_t size() const { return hooks_.size(); }

private:
    std::string_view owner_;
    std::vector<Hook> hooks_;
};

namespace hooks {

// Stands for any one member in a trial aggregate initialisation.
struct AnyMember {
    template <typename T> operator T() const;
};

} // namespace hooks

// The number of members of an aggregate whose members are all values (callbacks, pointers): the
// largest number of initialisers it takes.
template <typename Struct, typename... Given> consteval std::size_t callbackMemberCount()
{
    if constexpr (requires { Struct{Given{}..., hooks::AnyMember{}}; })
        return callbackMemberCount<Struct, Given..., hooks::AnyMember>();
    else
        return sizeof...(Given);
}

} // namespace tavlo

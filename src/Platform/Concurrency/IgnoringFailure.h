// Work whose failure changes nothing anyone relies on: a courtesy after the real work succeeded, a
// best guess that has a safe fallback, a cache that the next pass fills again.
//
//     ignoringFailure("a lost use count does not undo the paste", [&] { store.recordUse(id); });
//     std::optional<Profile> profile = co_await ignoringFailure("no profile means no rule", lookUp(app));
//     } catch (...) {
//         ignoringFailure("the next refresh stores the key again", std::current_exception());
//     }
//
// The last form serves a handler in a coroutine whose block goes on after the failure. The reason is
// a fixed text saying why the failure does not matter, so `grep -rn ignoringFailure` lists every
// such decision in one place. The failure is still logged at debug level, with its type and reason
// and never its message, so nothing vanishes without trace; a task's cancellation is not a failure
// and goes unlogged. The wrapping forms answer whether the work succeeded: false or none.
#pragma once

#include "Platform/Concurrency/Task.h"

#include <exception>
#include <optional>
#include <string_view>
#include <type_traits>

namespace tavlo {

// Logs the failure as ignored for `why`.
void ignoringFailure(std::string_view why, std::exception_ptr failure) noexcept;

namespace detail {

template <typename Result> using IgnoringFailureResult = std::conditional_t<std::is_void_v<Result>, bool, std::optional<Result>>;

} // namespace detail

template <typename Work>
requires std::is_invocable_v<Work> detail::IgnoringFailureResult<std::invoke_result_t<Work>> ignoringFailure(std::string_view why,
                                                                                                             Work&& work)
noexcept
{
    using Result = std::invoke_result_t<Work>;
    try {
        if constexpr (std::is_void_v<Result>) {
            std::forward<Work>(work)();
            return true;
        } else {
            return std::forward<Work>(work)();
        }
    } catch (...) {
        ignoringFailure(why, std::current_exception());
        return {};
    }
}

// The same for a task; `why` must outlive the task (a string literal does).
template <typename Result> Task<detail::IgnoringFailureResult<Result>> ignoringFailure(std::string_view why, Task<Result> work)
{
    try {
        if constexpr (std::is_void_v<Result>) {
            co_await work;
            co_return true;
        } else {
            co_return co_await work;
        }
    } catch (...) {
        ignoringFailure(why, std::current_exception());
    }
    co_return detail::IgnoringFailureResult<Result>{};
}

} // namespace tavlo

// One pending "forget the last minutes" question: the span asked about and the number of clips it
// would delete, once counted. A count is kept only while the request it was made for is still the
// one asked about, so a late count never shows under a later question. Confirming forgets the span
// measured at that moment, not when the clips were counted.
//
// Main thread only; the History pane keeps one while it lives.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/Task.h"
#include "TavloDomain/RawValueEnum.h"
#include "TavloSupport/Timestamp.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace tavlo {
class Calendar;
class MainExecutor;
} // namespace tavlo

namespace tavlo::settingsui {

enum class ForgetChoice { fiveMinutes, fifteenMinutes, hour, today };

// The span a forget covers at `now`: today's is from the start of the day, at least a minute.
Duration forgetSpan(ForgetChoice choice, Timestamp now, const Calendar& calendar);

class ForgetProposal final : public std::enable_shared_from_this<ForgetProposal> {
    struct Private { };

public:
    struct Actions {
        std::function<Duration(ForgetChoice)> span; // measured now
        std::function<Task<std::optional<std::int64_t>>(Duration)> count; // none when it cannot be told
        std::function<Task<void>(Duration)> forget;
    };

    // Tasks run on `main`, which must outlive them.
    static std::shared_ptr<ForgetProposal> make(Actions actions, MainExecutor& main);
    ForgetProposal(Private, Actions actions, MainExecutor& main);

    Observable<std::optional<ForgetChoice>> pending;
    Observable<std::optional<std::int64_t>> count;

    void request(ForgetChoice choice);
    void confirm();
    void cancel();

private:
    static Task<void> countFor(std::weak_ptr<ForgetProposal> proposal, std::uint64_t request, Task<std::optional<std::int64_t>> counting);

    Actions actions_;
    MainExecutor* main_;
    std::uint64_t request_ = 0; // the number of the request asked about
};

} // namespace tavlo::settingsui

namespace tavlo {
template <> struct RawValues<settingsui::ForgetChoice> {
    static constexpr std::array<std::string_view, 4> texts{"fiveMinutes", "fifteenMinutes", "hour", "today"};
};
} // namespace tavlo

// One event in a clip's history: a copy, a paste or an edit, when it happened and, as far as
// recorded, the application, source window, address and paste shape. Only the kind has a JSON form.
#pragma once

#include "Platform/Text/URL.h"
#include "TavloDomain/AppIdentity.h"
#include "TavloDomain/PasteShape.h"
#include "TavloDomain/RawValueEnum.h"
#include "TavloSupport/Timestamp.h"

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace tavlo {

struct ClipEvent {
    // The integers are the stored and JSON form.
    enum class Kind {
        copied = 0, // captured, captured again, or copied from the panel
        pasted = 1,
        edited = 2,
    };

    Kind kind;
    Timestamp at;
    std::optional<AppIdentity> app; // copied from, or pasted into
    std::optional<std::string> windowTitle; // of the source window, for a copy
    std::optional<URL> url; // the source address, for a copy
    std::optional<PasteShape> shape; // for a paste

    bool operator==(const ClipEvent&) const = default;
};

template <> struct RawValues<ClipEvent::Kind> {
    static constexpr std::array cases{ClipEvent::Kind::copied, ClipEvent::Kind::pasted, ClipEvent::Kind::edited};
};

} // namespace tavlo

template <> struct std::hash<tavlo::ClipEvent> {
    std::size_t operator()(const tavlo::ClipEvent& event) const noexcept;
};

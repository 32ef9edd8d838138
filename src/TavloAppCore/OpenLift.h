// The Lift open over the panel, with one writer. Whoever holds the panel model reads and observes
// it; only a `LiftOpening` writes it, and the model and the hotkeys open and close a Lift by asking
// the one the panel attached (its Lift controller, which makes the drafts the Lift starts from).
// So a Lift opens and closes in one place, and readers hear one change event, as a Qt property
// is public to read and has one writer.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "TavloAppCore/PanelLift.h"

#include <optional>
#include <utility>

namespace tavlo {

class LiftOpening;

class OpenLift {
public:
    using Value = std::optional<PanelLift>;

    Value get() const { return value_.get(); }
    template <typename Reader> decltype(auto) read(Reader&& reader) const { return value_.read(std::forward<Reader>(reader)); }
    [[nodiscard]] Subscription observe(Observable<Value>::Observer observer) { return value_.observe(std::move(observer)); }

private:
    friend class LiftOpening;
    Observable<Value> value_;
};

// What opens and closes the Lift over the panel. Opening a Lift while another is open replaces it.
class LiftOpening {
public:
    virtual ~LiftOpening() = default;

    virtual void open(PanelLift lift) = 0;
    virtual void close() = 0;

protected:
    // The one write of an open Lift; readers hear of it only when it changed.
    static void write(OpenLift& lift, OpenLift::Value value) { lift.value_.set(std::move(value)); }
};

} // namespace tavlo

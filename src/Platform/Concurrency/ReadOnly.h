// ReadOnly<Model>: the reading side of a model — its value, a look in place, its change event —
// without its writes, for readers that must hear of a change but never make one, as a Qt property
// is public to read and has one writer. It refers to the model, which must outlive it; a view
// observing it is keyed by its address, so keep it where it stays put (a member), not a temporary.
#pragma once

#include "Platform/Concurrency/Observable.h"

#include <utility>

namespace tavlo {

template <typename Model> class ReadOnly {
public:
    explicit ReadOnly(Model& model) : model_(&model) { }

    auto get() const { return model_->get(); }
    template <typename Reader> decltype(auto) read(Reader&& reader) const { return model_->read(std::forward<Reader>(reader)); }
    template <typename Observer> [[nodiscard]] Subscription observe(Observer&& observer) const
    {
        return model_->observe(std::forward<Observer>(observer));
    }

private:
    Model* model_;
};

} // namespace tavlo

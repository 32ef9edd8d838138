// A link to something built after the model holding it: where two models point at each other (the
// panel and the snippets, the paste queue and its coordinator), and to the shell, built after every
// model. The model cannot be handed it at construction, so it is handed a way to find it, which
// looks it up through the application model each time the link is used. Used like a weak link: `lock` answers
// the model, or null while it does not exist (yet, or any more). A weak or shared pointer converts
// to a link that answers that model, as in tests that build the two models themselves.
#pragma once

#include <functional>
#include <memory>
#include <utility>

namespace tavlo {

template <typename Model> class LaterLink {
public:
    using Lookup = std::function<std::shared_ptr<Model>()>;

    LaterLink() = default;
    explicit LaterLink(Lookup lookup) : lookup_(std::move(lookup)) { }
    LaterLink(std::weak_ptr<Model> model) : lookup_([model = std::move(model)] { return model.lock(); }) { }
    template <typename Derived> LaterLink(const std::shared_ptr<Derived>& model) : LaterLink(std::weak_ptr<Model>(model)) { }

    std::shared_ptr<Model> lock() const { return lookup_ ? lookup_() : nullptr; }

private:
    Lookup lookup_;
};

} // namespace tavlo

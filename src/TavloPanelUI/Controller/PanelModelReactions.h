// The controller's reactions to changes of the panel model, whether or not any view of the panel is
// mounted:
//
// | change                        | at the start | call                                           |
// |-------------------------------|--------------|------------------------------------------------|
// | phase becomes hidden          | no           | `panelDidHide`                                 |
// | the window loses the keyboard | no           | reveals end, revealed texts are forgotten      |
// | the first results' identifiers| yes          | analyses of the first 60 prepared              |
// | the first result's identifier | no           | `markArrivals` with the old and the new one    |
// | the focused clip              | yes          | shape previews refreshed, pane sync scheduled  |
// | a pending transform request   | yes          | `applyPendingRequest`                          |
//
// Opening and closing, a key window gained again and any other phase call nothing; the phase
// becoming visible is the panel root's, since `panelDidAppear` waits for a frame on the screen.
// Changes are gathered until the main executor's turn ends, as the model's setters run their
// follow-ups after storing: each row then compares the value it last saw with the model's, so
// several changes in one turn call a row once, and a change undone in the same turn calls nothing.
// The reactions hold the controller weakly and stop with it.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/TransformID.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace tavlo {

class PanelController;

class PanelModelReactions {
public:
    // Analyses are prepared ahead for at most this many results.
    static constexpr std::size_t warmedResults = 60;

    // Subscribes to the controller's panel model and reacts to the values at the start at the end
    // of this turn.
    explicit PanelModelReactions(const std::shared_ptr<PanelController>& controller);
    PanelModelReactions(const PanelModelReactions&) = delete;
    PanelModelReactions& operator=(const PanelModelReactions&) = delete;

private:
    // What each row last saw; none where the row has not seen the model yet.
    struct Seen {
        PanelModel::Phase phase = PanelModel::Phase::hidden;
        bool isKey = false;
        std::optional<std::vector<ClipID>> warmedIDs;
        std::optional<ClipID> firstID;
        std::optional<std::optional<ClipID>> focused;
        std::optional<std::optional<std::vector<TransformID>>> transformRequest;
    };

    void schedule();
    void react();

    std::weak_ptr<PanelController> controller_;
    Seen seen_;
    bool isScheduled_ = false;
    std::vector<Subscription> subscriptions_;
};

} // namespace tavlo

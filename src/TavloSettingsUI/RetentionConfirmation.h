// The Qt side of a retention proposal: the question a pending policy asks, and the pickers whose
// choices go through the proposal. A picker shows the stored policy, so it springs back to it as
// soon as a stricter choice is held, and again when the user cancels.
#pragma once

#include "Platform/Text/Locale.h"
#include "TavloDomain/RetentionPolicy.h"
#include "TavloSettingsUI/RetentionProposal.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

class QMessageBox;
class QWidget;

namespace tavlo::settingsui {

// A window-modal question over `parent`: the title as its main text, a destructive button titled
// `confirmKey` (object name "confirm") and Cancel, which Escape presses. `answer` hears true for
// the destructive button, false for any other way the box goes away.
QMessageBox* makeConfirmationBox(QWidget* parent, const std::string& titleKey, const std::string& confirmKey, const Locale& locale,
                                 std::function<void(bool confirmed)> answer);

// Shows the confirmation exactly while the proposal holds a policy; its message gains the count
// once it arrives. The box keeps the proposal alive as long as `pane` lives.
QMessageBox* attachRetentionConfirmation(QWidget* pane, std::shared_ptr<RetentionProposal> proposal, const Locale& locale);

// A picker's binding over one reading of the stored policy; a pick is proposed, not stored.
template <typename Choice>
SettingBinding<Choice> proposedChoice(SettingBinding<RetentionPolicy> stored, std::shared_ptr<RetentionProposal> proposal,
                                      std::function<Choice(const RetentionPolicy&)> read,
                                      std::function<void(RetentionProposal&, Choice)> propose)
{
    return {[stored, read] { return read(stored.get()); }, [proposal, propose](Choice choice) { propose(*proposal, choice); },
            [stored, proposal, read](std::function<void(const Choice&)> observer) {
                auto show = [stored, read, observer] { observer(read(stored.get())); };
                auto both = std::make_shared<std::pair<Subscription, Subscription>>(
                    stored.observe([show](const RetentionPolicy&) { show(); }), proposal->pending.observe([show](const auto&) { show(); }));
                return Subscription([both] {
                    both->first.cancel();
                    both->second.cancel();
                });
            }};
}

} // namespace tavlo::settingsui

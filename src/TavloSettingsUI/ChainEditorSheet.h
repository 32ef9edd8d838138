// The editor of one transform chain, a window-modal sheet 440 wide over the settings window. It
// works on its own copy: the name, the steps (removed at a position, appended from the catalogue;
// never reordered, duplicates allowed) and nothing reaches the store before Save or a confirmed
// Delete. Save is enabled while the name holds more than horizontal white space and there is a
// step; the name is stored as typed. Return saves only while Save is enabled; Escape and Cancel
// drop the copy. Save and Delete wait for the model and then close the sheet, whatever it answered:
// a failed save leaves the chain list as it was. Delete is offered only for a stored chain, and its
// confirmation names the chain as stored, not as renamed here.
#pragma once

#include "Platform/Text/Locale.h"
#include "TavloDomain/TransformChain.h"

#include "Platform/Concurrency/Task.h"
#include "TavloAppCore/ActionResult.h"

#include <QDialog>
#include <QPointer>

#include <memory>

class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace tavlo {
class MainExecutor;
class ProfilesModel;
} // namespace tavlo

namespace tavlo::settingsui {

struct SettingsPaneEnvironment;

class ChainEditorSheet final : public QDialog {
public:
    ChainEditorSheet(TransformChain chain, const SettingsPaneEnvironment& environment, QWidget* parent);

    // The save rule: a name with more than spaces, tabs and other space separators, and a step.
    static bool canSave(const TransformChain& chain);

    const TransformChain& chain() const { return chain_; }
    // Whether the profiles model lists a chain with the copy's id.
    bool isStored() const;

private:
    void showSteps();
    void fillCatalogue();
    void confirmDelete();
    static Task<void> finish(Task<ActionResult> operation, QPointer<ChainEditorSheet> sheet);

    TransformChain chain_;
    std::shared_ptr<ProfilesModel> profiles_;
    MainExecutor& main_;
    Locale locale_;
    QLineEdit* name_;
    QVBoxLayout* steps_;
    QToolButton* add_;
    QPushButton* save_;
    bool finishing_ = false;
};

} // namespace tavlo::settingsui

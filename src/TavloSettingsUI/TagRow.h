// One tag in the Pinboards and Snippets pane: its name (committed on Return and when the field
// loses the focus), how many clips carry it, a menu to merge it into another tag, and delete.
// Merging and deleting ask first. A rename to the name of another tag, in any case, is not saved:
// it becomes the offer to merge into that tag, and cancelling the offer puts the name back.
// Names compare without regard to case but with their accents, and canonically equivalent forms
// are one name. The row changes nothing itself; the organization model does, and the pane
// rebuilds the rows from its lists.
#pragma once

#include "Platform/Text/Locale.h"
#include "TavloDomain/Tag.h"

#include <QWidget>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class QLineEdit;
class QToolButton;

namespace tavlo::settingsui {

struct SettingsPaneEnvironment;

class TagRow final : public QWidget {
public:
    enum class Commit { restore, save, offerMerge };
    struct CommitOutcome {
        Commit commit;
        std::string name; // the name to save
        std::optional<Tag> into; // the tag the merge is offered into
    };
    // What committing `typed` as the name of `tag` does among `tags`.
    static CommitOutcome commit(std::string_view typed, const Tag& tag, std::span<const Tag> tags);
    // The merge question's message; a merge offered by a rename first says the name is taken.
    static std::string mergeMessage(std::int64_t count, const std::string& into, bool byRename, const Locale& locale);

    TagRow(Tag tag, const SettingsPaneEnvironment& environment, QWidget* parent = nullptr);
    ~TagRow() override;

    QLineEdit* nameField() const;
    QToolButton* mergeMenu() const;

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace tavlo::settingsui

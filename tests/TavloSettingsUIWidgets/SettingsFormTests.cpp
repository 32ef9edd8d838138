/*
 * Checks that a settings row labels the control it takes in, and that bindToggle, enableWhen and
 * showWhen each tie one aspect of a checkbox to an Observable. The tests change one side and look
 * at the other.
 */
#include "Platform/Concurrency/Observable.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "UITestSupport/QtTestApplication.h"

#include <QCheckBox>

#include <gtest/gtest.h>

#include <memory>

namespace tavlo::settingsui {
namespace {

TEST(SettingsForm, ARowNamesItsControlAndCarriesItsAnchorKey)
{
    testing::ensureQtApplication();
    // Made without a parent because the row adopts it and deletes it with itself.
    auto* toggle = new QCheckBox;
    std::unique_ptr<QWidget> row(makeSettingsRow("settings.privacy.hideSecrets", toggle, Locale("en_US"), "settings.missing.note"));
    EXPECT_EQ(row->objectName(), "settings.privacy.hideSecrets");
    EXPECT_EQ(toggle->accessibleName(), "Hide secrets");
    EXPECT_EQ(toggle->accessibleDescription(), "settings.missing.note");
    EXPECT_EQ(toggle->parentWidget(), row.get());
}

TEST(SettingsForm, AToggleFollowsItsSettingAndADisabledOneKeepsItsValue)
{
    testing::ensureQtApplication();
    Observable<bool> hideSecrets(true);
    Observable<bool> enabled(true);
    int writes = 0;
    SettingBinding<bool> binding = SettingBinding<bool>::to(hideSecrets);
    binding.set = [&](bool value) {
        ++writes;
        hideSecrets.set(value);
    };
    QWidget parent;
    auto* toggle = new QCheckBox(&parent);
    bindToggle(toggle, binding);
    enableWhen(toggle, SettingBinding<bool>::to(enabled));
    EXPECT_TRUE(toggle->isChecked());

    toggle->click();
    EXPECT_FALSE(hideSecrets.get());
    EXPECT_EQ(writes, 1);

    hideSecrets.set(true);
    EXPECT_TRUE(toggle->isChecked());
    EXPECT_EQ(writes, 1) << "a change from elsewhere is not written back";

    enabled.set(false);
    EXPECT_FALSE(toggle->isEnabled());
    EXPECT_TRUE(toggle->isChecked());
    // A click on a disabled checkbox does nothing, so the setting stays true.
    toggle->click();
    EXPECT_TRUE(hideSecrets.get());

    Observable<bool> shown(false);
    showWhen(toggle, SettingBinding<bool>::to(shown));
    // isHidden asks about the toggle itself; isVisible would be false throughout, since the parent
    // is never shown.
    EXPECT_TRUE(toggle->isHidden());
    shown.set(true);
    EXPECT_FALSE(toggle->isHidden());
}

} // namespace
} // namespace tavlo::settingsui

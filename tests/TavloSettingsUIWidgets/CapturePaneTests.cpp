/*
 * Drives the capture page through its real widgets and compares them with the stored preferences,
 * in both directions. The fixture builds a new page for each test; a test then clicks a control
 * and reads the preference, or sets the preference and reads the control. Changes show at once,
 * without running an event loop in between. Controls are found by settings key, so those keys are
 * part of what the tests pin.
 */
#include "SettingsPaneTesting.h"
#include "SettingsWindowTesting.h"

#include "Platform/Text/ByteCountText.h"
#include "TavloSettings/ClipSizeLimit.h"
#include "TavloSettings/DetectableType.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/CaptureControls.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QLabel>
#include <QMenu>
#include <QSlider>
#include <QToolButton>

namespace tavlo::settingsui {
namespace {

class CapturePaneTest : public SettingsWindowTest {
protected:
    void SetUp() override
    {
        // The base fixture must be set up before the page is built on it.
        SettingsWindowTest::SetUp();
        page = makePage(SettingsPane::capture);
    }
    Preferences& preferences() { return *app->preferences; }
    // Finds the menu entry by its displayed name at each call, so no action pointer is kept across
    // a change of the menu. A missing name is recorded as a failure and gives null.
    QAction* languageItem(const QString& name)
    {
        for (QAction* action : controlOf<QToolButton>(*page, "settings.capture.ocrLanguages")->menu()->actions()) {
            if (action->text() == name)
                return action;
        }
        ADD_FAILURE() << "no language " << name.toStdString();
        return nullptr;
    }

    std::unique_ptr<QWidget> page;
};

TEST_F(CapturePaneTest, ShowsTheDefaultsAndEveryAnchorOfThePane)
{
    for (const char* key : {"settings.capture.kind.text", "settings.capture.kind.richText", "settings.capture.kind.images",
                            "settings.capture.kind.files", "settings.capture.kind.pdfs", "settings.capture.kind.other",
                            "settings.capture.ocr", "settings.capture.hexColors", "settings.capture.doubleCopy"}) {
        QCheckBox* toggle = controlOf<QCheckBox>(*page, key);
        ASSERT_NE(toggle, nullptr);
        // Double copy is the one toggle here that starts off. The key becomes a std::string
        // because comparing two char pointers would compare addresses.
        EXPECT_EQ(toggle->isChecked(), std::string(key) != "settings.capture.doubleCopy") << key;
        EXPECT_TRUE(toggle->isEnabled()) << key;
    }
    EXPECT_EQ(findSettingsAnchor(*page, "settings.capture.maxSize")->findChild<QLabel*>("value")->text().toStdString(),
              byteCountText(100'000'000, english));
    EXPECT_EQ(controlOf<QToolButton>(*page, "settings.capture.ocrLanguages")->text(), "Automatic");
    for (QCheckBox* detection : findSettingsAnchor(*page, "settings.capture.detect")->findChildren<QCheckBox*>())
        EXPECT_TRUE(detection->isChecked()) << detection->text().toStdString();
    QCheckBox* otherDevices = controlOf<QCheckBox>(*page, "settings.capture.universalClipboard");
    EXPECT_FALSE(otherDevices->isChecked()) << "this desktop receives no copies from other devices";
    EXPECT_FALSE(otherDevices->isEnabled());
    EXPECT_TRUE(preferences().captureUniversalClipboard.get()) << "the stored value stays";
    // The `%lld` is part of the object name and is matched literally; the number appears in the
    // text.
    EXPECT_EQ(page->findChild<QLabel*>("settings.capture.ignoredTypes.count %lld")->text(), "5 types are never saved");
    preferences().ignoredPasteboardTypes.set({});
    EXPECT_EQ(page->findChild<QLabel*>("settings.capture.ignoredTypes.count %lld")->text(), "0 types are never saved");

    for (const char* key : {"settings.capture.kinds", "settings.capture.maxSize", "settings.capture.detect", "settings.capture.duplicates",
                            "settings.capture.ignoredTypes"})
        EXPECT_NE(findSettingsAnchor(*page, key), nullptr) << key;
}

TEST_F(CapturePaneTest, ADisabledControlKeepsItsStoredValue)
{
    QWidget* languages = findSettingsAnchor(*page, "settings.capture.ocrLanguages");
    // A non-default choice, so that a reset on disabling would be noticed.
    preferences().ocrLanguages.set({"de"});
    controlOf<QCheckBox>(*page, "settings.capture.ocr")->click();
    EXPECT_FALSE(languages->isEnabled());
    EXPECT_EQ(preferences().ocrLanguages.get(), std::vector<std::string>{"de"});
    controlOf<QCheckBox>(*page, "settings.capture.ocr")->click();
    EXPECT_TRUE(languages->isEnabled());

    QWidget* hexColors = findSettingsAnchor(*page, "settings.capture.hexColors");
    // Off differs from the default that the first test sees, so turning the colour detection off
    // would expose a reset of this value.
    preferences().hexValuesAsColors.set(false);
    page->findChild<QCheckBox*>("settings.capture.detect.colors")->click();
    EXPECT_FALSE(preferences().enabledDetections.get().contains(DetectableType::colors));
    EXPECT_FALSE(hexColors->isEnabled());
    EXPECT_FALSE(preferences().hexValuesAsColors.get());
    page->findChild<QCheckBox*>("settings.capture.detect.colors")->click();
    EXPECT_TRUE(hexColors->isEnabled());
}

TEST_F(CapturePaneTest, TheSizeSliderWritesWholeMegabytesAndNoLimitRestoresTheLimit)
{
    QWidget* row = findSettingsAnchor(*page, "settings.capture.maxSize");
    auto* slider = row->findChild<QSlider*>();
    auto* noLimit = row->findChild<QCheckBox*>("noLimit");
    // The slider counts in thousandths of the scale: 500 is position 0.5, and 500 to the power 0.5
    // is 22.4, stored as 22 MB.
    slider->setValue(0);
    EXPECT_EQ(preferences().maxClipSize.get(), ClipSizeLimit::bytes(1'000'000));
    slider->setValue(1000);
    EXPECT_EQ(preferences().maxClipSize.get(), ClipSizeLimit::bytes(500'000'000));
    slider->setValue(500);
    EXPECT_EQ(preferences().maxClipSize.get(), ClipSizeLimit::bytes(22'000'000));

    preferences().maxClipSize.set(ClipSizeLimit::unlimited());
    EXPECT_TRUE(noLimit->isChecked());
    EXPECT_FALSE(slider->isEnabled());
    EXPECT_EQ(row->findChild<QLabel*>("value")->text(), "No limit");
    // Unticking brings the default 100 MB, not the 22 MB stored before the limit was lifted.
    noLimit->click();
    EXPECT_EQ(preferences().maxClipSize.get(), ClipSizeLimit::bytes(100'000'000));

    preferences().maxClipSize.set(ClipSizeLimit::bytes(1'000'000));
    EXPECT_EQ(row->findChild<QLabel*>("value")->text().toStdString(), byteCountText(1'000'000, english));
    EXPECT_EQ(slider->value(), 0);
    // ln 100 / ln 500 = 4.605 / 6.215 = 0.741, the place of the default on the slider.
    EXPECT_NEAR(maxClipSizePosition(100'000'000), 0.741, 0.001);
}

TEST_F(CapturePaneTest, LanguagesKeepTheOrderChosenAndAutomaticClearsThem)
{
    auto* button = controlOf<QToolButton>(*page, "settings.capture.ocrLanguages");
    // Turkish is picked first and stays first in both the stored codes and the button text;
    // picking it again below removes it.
    languageItem("Turkish")->trigger();
    languageItem("English")->trigger();
    EXPECT_EQ(preferences().ocrLanguages.get(), (std::vector<std::string>{"tr", "en"}));
    EXPECT_EQ(button->text(), "Turkish and English");
    EXPECT_FALSE(languageItem("Automatic")->isChecked());
    languageItem("Turkish")->trigger();
    EXPECT_EQ(preferences().ocrLanguages.get(), std::vector<std::string>{"en"});

    preferences().ocrLanguages.set({"en", "xx"});
    EXPECT_EQ(button->text(), "English and xx") << "a language outside the menu is still named";
    languageItem("Automatic")->trigger();
    EXPECT_TRUE(preferences().ocrLanguages.get().empty());
    // Triggering a ticked checkable action normally unticks it, so the pane has to put the tick
    // back while the list stays empty.
    languageItem("Automatic")->trigger();
    EXPECT_TRUE(languageItem("Automatic")->isChecked()) << "ticking it again keeps the automatic choice";
    EXPECT_EQ(languageItem("Chinese (Simplified)")->isChecked(), false);
}

TEST_F(CapturePaneTest, ReturnInTheIgnoredTypesSheetAddsWhileTheFieldHoldsTextAndClosesItOtherwise)
{
    page->show();
    // click() returns with the sheet still open, so opening it must not run a nested event loop.
    controlOf<QPushButton>(*page, "settings.capture.ignoredTypes")->click();
    auto* sheet = page->findChild<QDialog*>();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->isVisible());
    auto* field = sheet->findChild<QLineEdit*>();
    field->setFocus();
    QTest::keyClicks(field, "org.example.secret");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_TRUE(sheet->isVisible()) << "the field took the key";
    EXPECT_EQ(preferences().ignoredPasteboardTypes.get().back(), "org.example.secret");
    EXPECT_EQ(page->findChild<QLabel*>("settings.capture.ignoredTypes.count %lld")->text(), "6 types are never saved");
    // Adding has emptied the field. Qt hands a key that a widget ignores to its parent, which lets
    // the dialog press its default button.
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(sheet->isVisible()) << "an empty field leaves Return to the done button";
    EXPECT_EQ(preferences().ignoredPasteboardTypes.get().size(), 6u);
}

} // namespace
} // namespace tavlo::settingsui

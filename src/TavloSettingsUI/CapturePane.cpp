/*
 * Lays out the Capture pane as five sections whose live switches and controls are bound straight
 * to Preferences, so there is nothing to apply at the end. Two rows depend on other settings: the
 * language menu on text recognition, and the hex colour switch on colours being among the
 * detections. Ignored types appear here as a count and are edited in a sheet; both work on the
 * same preference, so an edit in the sheet comes back to the count through followChanges.
 */
#include "TavloSettingsUI/CapturePane.h"

#include "Platform/Text/LocalizedInteger.h"
#include "TavloAppCore/AppModel.h"
#include "TavloSettings/DetectableType.h"
#include "TavloSettings/Preferences.h"
#include "TavloSettingsUI/AnchoredSection.h"
#include "TavloSettingsUI/CaptureControls.h"
#include "TavloSettingsUI/FixedSwitchRow.h"
#include "TavloSettingsUI/SettingsContext.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsPaneContent.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "TavloSettingsUI/SettingsUIStrings.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>

namespace tavlo::settingsui {

namespace {

// The handlers keep a reference to the preferences, which must therefore outlive the row, but copy
// the locale.
QWidget* ignoredTypesRow(Preferences& preferences, const Locale& locale)
{
    auto* button =
        new QPushButton(QString::fromStdString(SettingsUIStrings::shared().string("settings.capture.ignoredTypes.button", locale)));
    // The note's key is also the object name by which its label is found on the next line. The two
    // strings must stay identical: a failed findChild gives null, and showCount uses the pointer
    // without a test.
    QWidget* row = makeSettingsRow("settings.capture.ignoredTypes", button, locale, "settings.capture.ignoredTypes.count %lld");
    auto* count = row->findChild<QLabel*>("settings.capture.ignoredTypes.count %lld");
    // The number is turned into text for the locale first, so formatted() receives a string even
    // though the key's placeholder is a numeric one. The button's description repeats the finished
    // line.
    const auto showCount = [count, button, locale](const std::vector<std::string>& types) {
        const std::string line = SettingsUIStrings::shared().formatted(
            "settings.capture.ignoredTypes.count %lld", {localizedInteger(static_cast<std::int64_t>(types.size()), locale)}, locale);
        count->setText(QString::fromStdString(line));
        button->setAccessibleDescription(count->text());
    };
    followChanges(row, {changeOf(preferences.ignoredPasteboardTypes)},
                  [&preferences, showCount] { showCount(preferences.ignoredPasteboardTypes.get()); });
    QObject::connect(button, &QPushButton::clicked, row, [row, &preferences, locale] {
        QDialog* sheet = makeIgnoredTypesSheet(row, bindingTo(preferences.ignoredPasteboardTypes), locale);
        // Each click makes a new sheet with the row as parent. Without this attribute, closed
        // sheets would stay hidden in memory until the row itself is destroyed.
        sheet->setAttribute(Qt::WA_DeleteOnClose);
        // Returns at once instead of waiting for the sheet to close, so the dialog has to outlive
        // this handler.
        sheet->open();
    });
    return row;
}

} // namespace

QWidget* makeCapturePane(const SettingsPaneEnvironment& environment)
{
    Preferences& preferences = *environment.context->app().preferences;
    const Locale& locale = environment.locale;

    // These kinds are separate preferences, one per switch, unlike the detections below, which
    // share one stored set.
    QWidget* kinds = makeAnchoredSection("settings.capture.kinds",
                                         {makeToggleRow("settings.capture.kind.text", bindingTo(preferences.captureText), locale),
                                          makeToggleRow("settings.capture.kind.richText", bindingTo(preferences.captureRichText), locale),
                                          makeToggleRow("settings.capture.kind.images", bindingTo(preferences.captureImages), locale),
                                          makeToggleRow("settings.capture.kind.files", bindingTo(preferences.captureFiles), locale),
                                          makeToggleRow("settings.capture.kind.pdfs", bindingTo(preferences.capturePDFs), locale),
                                          makeToggleRow("settings.capture.kind.other", bindingTo(preferences.captureOtherFormats), locale)},
                                         locale);
    QWidget* size = makeSettingsSection(std::nullopt, {makeMaxClipSizeRow(bindingTo(preferences.maxClipSize), locale)}, locale);

    QWidget* languages = makeOCRLanguagesPicker(bindingTo(preferences.ocrLanguages), locale);
    // The menu can be used only while text recognition is on; its switch comes first in the same
    // section.
    enableWhen(languages, bindingTo(preferences.ocrEnabled));
    QWidget* images =
        makeSettingsSection("settings.capture.section.images",
                            {makeToggleRow("settings.capture.ocr", bindingTo(preferences.ocrEnabled), locale), languages}, locale);

    QWidget* hexColors = makeToggleRow("settings.capture.hexColors", bindingTo(preferences.hexValuesAsColors), locale);
    // This row hangs on one member of a set, not on a Boolean preference, so it needs a test and,
    // beside it, the preference whose changes call for testing again. A test that read a second
    // preference would need that one listed too.
    enableWhen(hexColors,
               condition([&preferences] { return preferences.enabledDetections.get().contains(DetectableType::colors); },
                         {changeOf(preferences.enabledDetections)}));
    // Gives the order of the boxes; makeKindGrid copies it into a vector of its own, so a local is
    // enough.
    const auto detectable = allCases<DetectableType>();
    QWidget* detect = makeAnchoredSection(
        "settings.capture.detect",
        {makeKindGrid<DetectableType>(bindingTo(preferences.enabledDetections), detectable, "settings.capture.detect.", locale), hexColors},
        locale);

    auto* duplicates = new QWidget;
    QWidget* copies = makeSettingsSection(
        "settings.capture.section.copies",
        {// Copies from other devices never reach this desktop: a switch shown on would promise a
         // capture that cannot happen. The stored value waits for a desktop that has them.
         makeFixedSwitchRow("settings.capture.universalClipboard", false, "settings.capture.universalClipboard.unsupported", locale),
         makeToggleRow("settings.capture.doubleCopy", bindingTo(preferences.doubleCopyAppends), locale),
         makeSettingsRow("settings.capture.duplicates", duplicates, locale, "settings.capture.duplicates.footnote"),
         ignoredTypesRow(preferences, locale)},
        locale);
    return makeSettingsForm({kinds, size, images, detect, copies});
}

} // namespace tavlo::settingsui

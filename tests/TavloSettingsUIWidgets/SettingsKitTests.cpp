/*
 * Checks the pieces settings pages are built from: a section with its row and footnote, the
 * highlight of a searched row, a view painted into a rectangle, and the label of an application.
 * Time in the highlight test moves only when the virtual clock is advanced, so opacities can be
 * read in the middle of a fade. The application labels are tested against desktop entries written
 * into a temporary folder, to which the fixture points XDG_DATA_HOME for the length of a test.
 */
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Concurrency/VirtualClock.h"
#include "Platform/UI/Animation/ContinuousFrameClock.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Drawing/ViewPainter.h"
#include "TavloDesign/TavloMotion.h"
#include "TavloDesign/TavloMotionToken.h"
#include "TavloSettingsUI/AppLabel.h"
#include "TavloSettingsUI/SettingsForm.h"
#include "TavloSettingsUI/SettingsSearchAnchor.h"
#include "TavloSettingsUI/SettingsSection.h"
#include "UITestSupport/QtTestApplication.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>

namespace tavlo::settingsui {
namespace {

TEST(SettingsKit, ASectionHoldsItsHeaderRowsAndFootnote)
{
    testing::ensureQtApplication();
    const Locale english("en_US");
    // The section takes the row over, so this pointer is good only while the section lives.
    auto* row = makeSettingsRow("settings.general.launchAtLogin", new QCheckBox, english);
    std::unique_ptr<QWidget> section(
        makeSettingsSection("settings.general.section.pasting", {row}, english, "settings.general.returnAction.copyOnly"));
    EXPECT_EQ(section->objectName(), "settings.general.section.pasting");
    const auto labels = section->findChildren<QLabel*>();
    QStringList texts;
    for (const QLabel* label : labels)
        texts << label->text();
    EXPECT_TRUE(texts.contains("Pasting"));
    EXPECT_TRUE(texts.contains("Launch at login"));
    auto* footnote = section->findChild<QLabel*>("settings.general.returnAction.copyOnly");
    ASSERT_NE(footnote, nullptr);
    EXPECT_TRUE(footnote->wordWrap());
    EXPECT_EQ(footnote->font().pixelSize(), 11) << "the meta style's 11 points";
    // The row is itself the anchor that a search finds by key.
    EXPECT_NE(dynamic_cast<SettingsSearchAnchor*>(row), nullptr);
    EXPECT_TRUE(section->isAncestorOf(row));
}

TEST(SettingsKit, TheHighlightFadesInAndOutOnTheFrameClock)
{
    testing::ensureQtApplication();
    ManualExecutor executor;
    VirtualClock clock;
    ui::ContinuousFrameClock frames(clock, executor);
    QWidget pane;
    auto* first = new SettingsSearchAnchor("settings.general.sounds", &pane);
    auto* second = new SettingsSearchAnchor("settings.general.haptics", &pane);
    // The steps below depend on this fade's length: 60 ms lies inside it, and 60 + 100 = 160 ms is
    // past its end.
    const ui::Animation fade = TavloMotion::fadeIn().animation(false);

    EXPECT_TRUE(applySettingsHighlight(pane, std::string("settings.general.sounds"), frames, fade));
    EXPECT_DOUBLE_EQ(first->fillOpacity(), 0);
    clock.advance(Duration::milliseconds(60));
    EXPECT_GT(first->fillOpacity(), 0);
    EXPECT_LT(first->fillOpacity(), SettingsSearchAnchor::highlightOpacity);
    clock.advance(Duration::milliseconds(100));
    EXPECT_DOUBLE_EQ(first->fillOpacity(), SettingsSearchAnchor::highlightOpacity);
    EXPECT_DOUBLE_EQ(second->fillOpacity(), 0);
    EXPECT_FALSE(applySettingsHighlight(pane, std::string("settings.general.sounds"), frames, fade)) << "an unchanged key starts no fade";

    applySettingsHighlight(pane, std::nullopt, frames, fade);
    clock.advance(Duration::milliseconds(60));
    EXPECT_GT(first->fillOpacity(), 0);
    clock.advance(Duration::milliseconds(100));
    EXPECT_DOUBLE_EQ(first->fillOpacity(), 0);

    // False means that no fade was started, not that nothing changed: an empty animation sets the
    // full opacity at once.
    EXPECT_FALSE(applySettingsHighlight(pane, std::string("settings.general.sounds"), frames, ui::Animation{}));
    EXPECT_DOUBLE_EQ(first->fillOpacity(), SettingsSearchAnchor::highlightOpacity) << "without a fade the fill is there at once";
    EXPECT_EQ(findSettingsAnchor(pane, "settings.general.haptics"), second);
    EXPECT_EQ(findSettingsAnchor(pane, "settings.missing"), nullptr);
}

TEST(SettingsKit, AViewPainterDrawsAViewIntoItsRectangle)
{
    testing::ensureQtApplication();
    // The view gets only the right half, x from 20 to 39, so a touched pixel in the left half
    // means it drew outside its rectangle.
    QImage image(40, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        ui::ViewPainter(ui::ViewPainter::sharedMeasurer())
            .paint(painter, ui::Symbol("tavlo", 16).foregroundColor(ui::Color{1, 0, 0, 1}), QRectF(20, 0, 20, 20));
    }
    bool leftTouched = false;
    bool rightRed = false;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (x < 20 && pixel != QColor(Qt::white))
                leftTouched = true;
            // White fails this test on its green of 255, and so does a half-covered edge with a
            // green near 128; one nearly solid red pixel is enough.
            if (x >= 20 && pixel.red() > 200 && pixel.green() < 100)
                rightRed = true;
        }
    EXPECT_FALSE(leftTouched);
    EXPECT_TRUE(rightRed) << "\"tavlo\" draws the product glyph";
}

class AppLabels : public ::testing::Test {
protected:
    void SetUp() override
    {
        testing::ensureQtApplication();
        ASSERT_TRUE(data_.isValid());
        // Copied into a string, since the setenv below may invalidate the pointer that getenv
        // returned. Unset is kept as nullopt, so TearDown can remove the variable instead of
        // leaving it empty.
        previous_ = std::getenv("XDG_DATA_HOME") ? std::optional<std::string>(std::getenv("XDG_DATA_HOME")) : std::nullopt;
        setenv("XDG_DATA_HOME", data_.path().toUtf8().constData(), 1);
        QDir(data_.path()).mkpath("applications");
    }
    void TearDown() override
    {
        if (previous_)
            setenv("XDG_DATA_HOME", previous_->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }
    void install(const std::string& id, const std::string& name)
    {
        // The stream is a temporary that closes at the end of the statement, so the entry is
        // written out when install returns. The applications folder must exist already, as a
        // stream creates no folders.
        std::ofstream(data_.path().toStdString() + "/applications/" + id + ".desktop")
            << "[Desktop Entry]\nType=Application\nName=" << name << "\nExec=true\nIcon=text-x-generic\n";
    }

    QTemporaryDir data_;
    std::optional<std::string> previous_;
};

TEST_F(AppLabels, AnInstalledApplicationShowsItsNameAndAMissingOneItsIdentifier)
{
    install("org.example.Notes", "Notes.app Pro.app");
    const Locale english("en_US");
    std::unique_ptr<QWidget> installed(makeAppLabel("org.example.Notes", english));
    EXPECT_EQ(installed->accessibleName(), "Notes Pro") << "every \".app\" is taken out";
    EXPECT_EQ(installed->toolTip(), "Notes Pro");

    std::unique_ptr<QWidget> missing(makeAppLabel("com.1password.1password", english));
    // With no desktop entry the tooltip keeps the raw identifier, while a screen reader gets a
    // readable name and the reason.
    EXPECT_EQ(missing->toolTip(), "com.1password.1password");
    EXPECT_EQ(missing->accessibleName(), "Not installed: 1Password");
    const auto* icon = missing->findChild<QLabel*>();
    ASSERT_NE(icon, nullptr);
    EXPECT_FALSE(icon->pixmap().isNull()) << "the dashed symbol stands in for the icon";
}

} // namespace
} // namespace tavlo::settingsui

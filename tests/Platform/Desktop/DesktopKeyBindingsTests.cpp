// The desktop's own key bindings: GTK and Qt spellings put on our keys through a real keymap, GNOME's
// GSettings (test schemas compiled here, values in a memory backend) and KDE's kglobalshortcutsrc,
// read at the start and again after the user changes them.
#include "Platform/Desktop/DesktopKeyBindings.h"

#include "Platform/Desktop/XkbKeymap.h"
#include "TestSupport/CallCounter.h"
#include "TestSupport/RunProcess.h"
#include "TestSupport/ScopedEnvironment.h"
#include "TestSupport/TemporaryDirectory.h"

#define G_SETTINGS_ENABLE_BACKEND
#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace tavlo {
namespace {

// Null when the names give no keymap, so callers that need one check first. Shared, because a
// keymap reader hands out the same keymap again and again.
std::shared_ptr<const XkbKeymap> keymapNamed(const std::string& layout, const std::string& variant = "")
{
    std::optional<XkbKeymap> keymap = XkbKeymap::fromNames(layout, variant);
    return keymap ? std::make_shared<const XkbKeymap>(std::move(*keymap)) : nullptr;
}

// The returned reader owns a share of the keymap, so it stays valid for as long as the reader is
// kept, and it reports the first layout group each time.
XkbKeymap::Reader usKeymap()
{
    const std::shared_ptr<const XkbKeymap> keymap = keymapNamed("us");
    return [keymap] { return XkbKeymap::InEffect{keymap, 0}; };
}

// Waits for reads until the bindings satisfy the condition; false when none that does came.
bool readUntil(const DesktopKeyBindings& bindings, const testing::CallCounter& reads,
               const std::function<bool(const std::vector<DesktopKeyBinding>&)>& condition)
{
    // The count is taken before the bindings are looked at, so a read that ends in between is not
    // missed: with 3 seen, a fourth read during the check makes the wait for 4 return at once.
    // Taken afterwards, the wait would be for a fifth that may never come.
    for (std::size_t seen = reads.calls();; seen = reads.calls()) {
        if (condition(bindings.current()))
            return true;
        if (!reads.waitFor(seen + 1))
            return false;
    }
}

// Compares key code, modifiers and name together, so the right key under a wrong name does not
// count.
bool holds(const std::vector<DesktopKeyBinding>& bindings, const DesktopKeyBinding& wanted)
{
    return std::ranges::find(bindings, wanted) != bindings.end();
}

TEST(DesktopKeyBinding, GtkAndQtSpellingsLandOnTheKeysThatTypeThem)
{
    const std::shared_ptr<const XkbKeymap> us = keymapNamed("us");
    const std::shared_ptr<const XkbKeymap> dvorak = keymapNamed("us", "dvorak");
    const std::shared_ptr<const XkbKeymap> russian = keymapNamed("us,ru");
    const std::shared_ptr<const XkbKeymap> german = keymapNamed("de");
    // Needed before the table is built: a null keymap in a row means the US layout, so a layout
    // that failed to load would otherwise be tested silently as US.
    ASSERT_TRUE(us && dvorak && russian && german);
    enum class Spelling { gtk, qt };
    struct Case {
        Spelling spelling;
        const char* text;
        // Empty when the text must give no binding, whether it cannot be read or no key can be
        // found for it.
        std::optional<std::pair<std::uint32_t, std::uint32_t>> keys; // key code and modifiers
        const XkbKeymap* keymap = nullptr; // the US layout when null
        // Counts from zero within the keymap, so 1 in "us,ru" is the Russian layout, where the L
        // key types no Latin letter and the US position must still be found.
        std::uint32_t group = 0;
    };
    // The case of a letter adds no Shift, so "<Super>L" equals "<Super>l", but a symbol typed with
    // Shift does: "<Ctrl>question" gives key 44 with Ctrl and Shift. In "Ctrl++" the last plus is
    // the key itself. A letter without modifiers is refused in both spellings, while Print alone
    // is accepted. Qt's "Meta" alone is a binding on the key itself, but GTK's "<Super>" alone and
    // Qt's unfinished "Meta+" are not.
    const Case cases[] = {
        {Spelling::gtk, "<Super>l", {{37, DesktopAccelerator::super}}},
        {Spelling::gtk, "<Super>L", {{37, DesktopAccelerator::super}}},
        {Spelling::gtk, "<Primary><Alt>t", {{17, DesktopAccelerator::ctrl | DesktopAccelerator::alt}}},
        {Spelling::gtk, "<Shift><Super>Page_Up", {{116, DesktopAccelerator::shift | DesktopAccelerator::super}}},
        {Spelling::gtk, "<Control><Alt>Delete", {{117, DesktopAccelerator::ctrl | DesktopAccelerator::alt}}},
        {Spelling::gtk, "<Alt>F4", {{118, DesktopAccelerator::alt}}},
        {Spelling::gtk, "Print", {{105, 0}}},
        {Spelling::gtk, "<Super>Above_Tab", {{50, DesktopAccelerator::super}}},
        {Spelling::gtk, "<Ctrl>question", {{44, DesktopAccelerator::ctrl | DesktopAccelerator::shift}}},
        {Spelling::gtk, "<Super>space", {{49, DesktopAccelerator::super}}},
        {Spelling::gtk, "a", std::nullopt},
        {Spelling::gtk, "", std::nullopt},
        {Spelling::gtk, "disabled", std::nullopt},
        {Spelling::gtk, "<Super>", std::nullopt},
        {Spelling::gtk, "<Hyper>a", std::nullopt},
        {Spelling::gtk, "<Super>XF86Calculator", std::nullopt},
        // Stored by the US position of the symbol, as our shortcuts are; both are pressed on
        // Dvorak's L key. A symbol the US layout lacks takes the key that types it.
        {Spelling::gtk, "<Super>l", {{37, DesktopAccelerator::super}}, dvorak.get()},
        {Spelling::gtk, "<Super>odiaeresis", {{41, DesktopAccelerator::super}}, german.get()},
        {Spelling::gtk, "<Super>l", {{37, DesktopAccelerator::super}}, russian.get(), 1},
        {Spelling::qt, "Meta+L", {{37, DesktopAccelerator::super}}},
        {Spelling::qt, "Ctrl+Alt+T", {{17, DesktopAccelerator::ctrl | DesktopAccelerator::alt}}},
        {Spelling::qt, "Alt+Shift+Backtab", {{48, DesktopAccelerator::alt | DesktopAccelerator::shift}}},
        {Spelling::qt, "Meta+PgUp", {{116, DesktopAccelerator::super}}},
        {Spelling::qt, "Ctrl+Alt+Del", {{117, DesktopAccelerator::ctrl | DesktopAccelerator::alt}}},
        {Spelling::qt, "Ctrl++", {{24, DesktopAccelerator::ctrl | DesktopAccelerator::shift}}},
        {Spelling::qt, "Meta", {{59, DesktopAccelerator::super}}},
        {Spelling::qt, "Meta+Print", {{105, DesktopAccelerator::super}}},
        {Spelling::qt, "Alt+`", {{50, DesktopAccelerator::alt}}},
        {Spelling::qt, "Volume Up", std::nullopt},
        {Spelling::qt, "Num+1", std::nullopt},
        {Spelling::qt, "Meta+", std::nullopt},
        {Spelling::qt, "Q", std::nullopt},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.text);
        const std::optional<DesktopAccelerator> accelerator =
            testCase.spelling == Spelling::gtk ? DesktopAccelerator::fromGtk(testCase.text) : DesktopAccelerator::fromQt(testCase.text);
        // Stays empty if the text could not be read, so failures of reading and of placing are
        // checked by the same comparison below.
        std::optional<DesktopKeyBinding> placed;
        if (accelerator)
            placed = DesktopKeyBinding::onKeys({*accelerator, "Named"}, testCase.keymap ? *testCase.keymap : *us, testCase.group);
        if (!testCase.keys) {
            EXPECT_EQ(placed, std::nullopt);
            continue;
        }
        EXPECT_EQ(placed, (DesktopKeyBinding{testCase.keys->first, testCase.keys->second, "Named"}));
    }
}

// Test schemas under the names GNOME gives them, compiled into a folder of the test's own.
class GnomeKeyBindingsTest : public ::testing::Test {
protected:
    // The order matters: the XML is written, then compiled, and only then opened, because GLib
    // loads the compiled form and not the XML. The custom-keybinding schema has no path of its
    // own, so each use of it must supply one.
    GnomeKeyBindingsTest()
    {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete when the compiler reads it.
        std::ofstream(folder / "test.gschema.xml") << R"(<schemalist>
  <schema id="org.gnome.desktop.wm.keybindings" path="/org/gnome/desktop/wm/keybindings/">
    <key name="close" type="as"><default>['&lt;Alt&gt;F4']</default><summary>Close window</summary></key>
    <key name="switch-input-source" type="as"><default>['&lt;Super&gt;space', 'XF86Keyboard']</default><summary>Switch to next input source</summary></key>
    <key name="activate-window-menu" type="as"><default>[]</default><summary>Activate the window menu</summary></key>
  </schema>
  <schema id="org.gnome.settings-daemon.plugins.media-keys" path="/org/gnome/settings-daemon/plugins/media-keys/">
    <key name="screensaver" type="as"><default>['&lt;Super&gt;l']</default><summary>Lock screen</summary></key>
    <key name="custom-keybindings" type="as"><default>[]</default><summary>Custom keybindings</summary></key>
  </schema>
  <schema id="org.gnome.settings-daemon.plugins.media-keys.custom-keybinding">
    <key name="name" type="s"><default>''</default></key>
    <key name="binding" type="s"><default>''</default></key>
    <key name="command" type="s"><default>''</default></key>
  </schema>
</schemalist>
)";
        testing::standardOutputOf({"glib-compile-schemas", folder.path().string()});
        GError* error = nullptr;
        // No parent source is given, so schemas installed on the machine cannot stand in for one
        // missing here.
        schemas = g_settings_schema_source_new_from_directory(folder.path().c_str(), nullptr, TRUE, &error);
        // The message is evaluated only when the check fails, so a null error is not dereferenced.
        EXPECT_EQ(error, nullptr) << error->message;
    }
    ~GnomeKeyBindingsTest() override
    {
        g_settings_schema_source_unref(schemas);
        g_object_unref(backend);
    }

    // The values as the user's Settings writes them, into the same backend.
    GSettings* settings(const char* schemaID, const char* path = nullptr)
    {
        // The ID must be one of those in the XML above, as an unknown one gives null. The settings
        // object keeps its own reference to the schema, so ours is dropped below; the caller owns
        // the object returned and must unref it.
        GSettingsSchema* schema = g_settings_schema_source_lookup(schemas, schemaID, FALSE);
        GSettings* made = g_settings_new_full(schema, backend, path);
        g_settings_schema_unref(schema);
        return made;
    }
    void setBindings(const char* schemaID, const char* key, std::vector<const char*> values)
    {
        // GLib finds the end of the array by its null pointer. The vector is a copy, so the
        // caller's list is not changed.
        values.push_back(nullptr);
        GSettings* written = settings(schemaID);
        g_settings_set_strv(written, key, values.data());
        g_object_unref(written);
    }

    testing::TemporaryDirectory folder;
    GSettingsSchemaSource* schemas = nullptr;
    // Shared by the test's writes and the bindings under test, so a write here reaches them as a
    // user's change would. It lives in memory, leaving the real settings of whoever runs the tests
    // alone.
    GSettingsBackend* backend = g_memory_settings_backend_new();
    testing::CallCounter reads;
};

TEST_F(GnomeKeyBindingsTest, ReadsEachBindingWithItsSummaryAndFollowsTheUsersChanges)
{
    DesktopKeyBindings bindings({.gnome = DesktopKeyBindings::Sources::GSettingsStore{folder.path(), backend}, .keymap = usKeymap()},
                                reads.callback());
    // The first read is reported through the callback like later ones, so the test waits for it
    // before looking at the result.
    ASSERT_TRUE(reads.waitFor(1));
    // The summary becomes the binding's name. The window menu has an empty list and gives nothing,
    // and of the two spellings for the input source only "<Super>space" appears, since
    // XF86Keyboard lands on none of our keys.
    EXPECT_EQ(bindings.current(),
              (std::vector<DesktopKeyBinding>{{118, DesktopAccelerator::alt, "Close window"},
                                              {49, DesktopAccelerator::super, "Switch to next input source"},
                                              {37, DesktopAccelerator::super, "Lock screen"}}));

    // The condition below also wants the old key gone, so a change that only added the new one
    // would not pass.
    setBindings("org.gnome.desktop.wm.keybindings", "close", {"<Super>q"});
    EXPECT_TRUE(readUntil(bindings, reads, [](const auto& now) {
        return holds(now, {12, DesktopAccelerator::super, "Close window"}) && !holds(now, {118, DesktopAccelerator::alt, "Close window"});
    }));

    // GSettings paths must begin and end with a slash.
    const char* path = "/org/gnome/settings-daemon/plugins/media-keys/custom-keybindings/custom0/";
    GSettings* custom = settings("org.gnome.settings-daemon.plugins.media-keys.custom-keybinding", path);
    g_settings_set_string(custom, "name", "Clipboard history");
    g_settings_set_string(custom, "binding", "<Super>v");
    // Listed only after its name and binding are written, so the read this sets off finds the
    // entry filled in. Its command is left empty, which does not keep it from being read.
    setBindings("org.gnome.settings-daemon.plugins.media-keys", "custom-keybindings", {path});
    EXPECT_TRUE(readUntil(bindings, reads, [](const auto& now) {
        return holds(now, {9, DesktopAccelerator::super, "Clipboard history"});
    }));
    // The custom binding is followed too once it is read.
    g_settings_set_string(custom, "binding", "<Super><Shift>v");
    // The key stays 9 and only Shift is added, so this waits for a change in the entry itself, as
    // the list of paths is the same as before.
    EXPECT_TRUE(readUntil(bindings, reads, [](const auto& now) {
        return holds(now, {9, DesktopAccelerator::super | DesktopAccelerator::shift, "Clipboard history"});
    }));
    g_object_unref(custom);
}

TEST(KdeGlobalShortcuts, ReadsTheShortcutsInForceAndReadsAgainWhenTheFileIsReplaced)
{
    testing::TemporaryDirectory folder;
    const std::filesystem::path file = folder / "kglobalshortcutsrc";
    // Each value holds the shortcuts in force, the defaults and a label, parted by commas; several
    // shortcuts are parted by a backslash and a t, which the doubled backslash here puts in the
    // file as two characters.
    std::ofstream(file) << "[kwin]\n_k_friendly_name=KWin\n"
                           "Walk Through Windows=Alt+Tab\\tMeta+Tab,Alt+Tab,Walk Through Windows\n"
                           "Window Close=none,Alt+F4,Close Window\n"
                           "Window Move Center=Meta+C,none,Move Window to the Center\n"
                           "[org.kde.spectacle.desktop]\n_k_friendly_name=Spectacle\n"
                           "RectangularRegionScreenShot=Meta+Shift+Print,Meta+Shift+Print,Capture Rectangular Region\n"
                           "[services][org.kde.konsole.desktop]\n_launch=Ctrl+Alt+T\n"
                           "[plasmashell]\nactivate application launcher=Meta\\tAlt+F1,Meta\\tAlt+F1,Activate Application Launcher\n"
                           "[org.kde.krunner.desktop]\n_k_friendly_name=KRunner\n_launch=Alt+Space\\tAlt+F2,Alt+Space,KRunner\n";
    testing::CallCounter reads;
    DesktopKeyBindings bindings({.kdeShortcuts = file, .keymap = usKeymap()}, reads.callback());
    ASSERT_TRUE(reads.waitFor(1));
    // The keys come from the first field, not the defaults: Window Close is "none" there and gives
    // nothing although its default is Alt+F4. Two shortcuts in one field give two bindings, as for
    // Walk Through Windows. The konsole line has no label, so its name is empty. The order is that
    // of the group names, which puts KRunner before Spectacle although the file has it last.
    EXPECT_EQ(bindings.current(),
              (std::vector<DesktopKeyBinding>{
                  {48, DesktopAccelerator::alt, "Walk Through Windows"},
                  {48, DesktopAccelerator::super, "Walk Through Windows"},
                  {8, DesktopAccelerator::super, "Move Window to the Center"},
                  {49, DesktopAccelerator::alt, "KRunner"},
                  {120, DesktopAccelerator::alt, "KRunner"},
                  {105, DesktopAccelerator::super | DesktopAccelerator::shift, "Capture Rectangular Region"},
                  {59, DesktopAccelerator::super, "Activate Application Launcher"},
                  {122, DesktopAccelerator::alt, "Activate Application Launcher"},
                  {17, DesktopAccelerator::ctrl | DesktopAccelerator::alt, ""},
              }));

    // Written as KConfig writes it: a whole new file put in place of the old.
    std::ofstream(folder / "kglobalshortcutsrc.new") << "[kwin]\nWindow Close=Alt+F4,Alt+F4,Close Window\n";
    // The rename puts another file under the watched name, so following only the old file would
    // miss it. The new one is already written and closed, so no half-written state can be read.
    std::filesystem::rename(folder / "kglobalshortcutsrc.new", file);
    // The whole list is compared, so bindings left over from the old file would fail it.
    EXPECT_TRUE(readUntil(bindings, reads, [](const auto& now) {
        return now == std::vector<DesktopKeyBinding>{{118, DesktopAccelerator::alt, "Close Window"}};
    }));
}

TEST(DesktopKeyBindings, TheSessionsDesktopSaysWhichBindingsAreRead)
{
    testing::ScopedEnvironment environment;
    // Fixes the folder from which the KDE path is built, so the result does not depend on the user
    // running the test. The file need not exist, as only its path is compared.
    environment.set("XDG_CONFIG_HOME", "/home/someone/.config");
    struct Case {
        const char* currentDesktop;
        bool gnome;
        std::optional<std::filesystem::path> kde;
    };
    // The desktop's name can be a list parted by colons, so GNOME must be found as one entry of
    // "ubuntu:GNOME". An unknown or empty name selects neither source.
    const Case cases[] = {
        {"GNOME", true, std::nullopt},
        {"ubuntu:GNOME", true, std::nullopt},
        {"KDE", false, "/home/someone/.config/kglobalshortcutsrc"},
        {"XFCE", false, std::nullopt},
        {"", false, std::nullopt},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.currentDesktop);
        const DesktopKeyBindings::Sources sources = DesktopKeyBindings::ofSession(testCase.currentDesktop, ":0");
        EXPECT_EQ(sources.gnome.has_value(), testCase.gnome);
        EXPECT_EQ(sources.kdeShortcuts, testCase.kde);
    }
}

} // namespace
} // namespace tavlo

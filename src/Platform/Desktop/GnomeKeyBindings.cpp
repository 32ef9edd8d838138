/*
 * Reads key bindings out of GSettings and reports later changes to them through one callback. The
 * constructor opens the fixed schemas that are installed; read() walks their keys, and on reaching
 * the media keys schema it also refreshes the set of custom bindings, which it reads last. Each
 * GSettings object, fixed or custom, has its "changed" signal connected before its first read,
 * since GSettings reports only keys that were read while a handler was connected. A caller
 * therefore has to call read() once before changes are reported, and again after a change to learn
 * the new bindings.
 */
#include "Platform/Desktop/GnomeKeyBindings.h"

#include "Platform/Desktop/GObjectPointer.h"

#include <gio/gio.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace tavlo {

namespace {

// The order here is the order of the bindings in read()'s result.
constexpr std::array<std::string_view, 5> bindingSchemas{
    "org.gnome.desktop.wm.keybindings",
    "org.gnome.mutter.keybindings",
    "org.gnome.mutter.wayland.keybindings",
    "org.gnome.shell.keybindings",
    "org.gnome.settings-daemon.plugins.media-keys",
};
constexpr std::string_view mediaKeysSchema = "org.gnome.settings-daemon.plugins.media-keys";
constexpr std::string_view customBindingSchema = "org.gnome.settings-daemon.plugins.media-keys.custom-keybinding";
constexpr const char* customBindingsKey = "custom-keybindings";

struct SchemaUnref {
    void operator()(GSettingsSchema* schema) const { g_settings_schema_unref(schema); }
};
struct SchemaKeyUnref {
    void operator()(GSettingsSchemaKey* key) const { g_settings_schema_key_unref(key); }
};
struct VariantUnref {
    void operator()(GVariant* value) const { g_variant_unref(value); }
};
struct StringsFree {
    void operator()(gchar** strings) const { g_strfreev(strings); }
};
using SchemaPointer = std::unique_ptr<GSettingsSchema, SchemaUnref>;
using SchemaKeyPointer = std::unique_ptr<GSettingsSchemaKey, SchemaKeyUnref>;
using VariantPointer = std::unique_ptr<GVariant, VariantUnref>;
using StringsPointer = std::unique_ptr<gchar*, StringsFree>;

// Receives the address of changed_ as user data. An empty function is allowed and means nobody is
// listening.
void onChanged(GSettings*, const gchar*, gpointer changed)
{
    const auto& handler = *static_cast<const std::function<void()>*>(changed);
    if (handler)
        handler();
}

// The value's texts: one for "s", each of an "as", none for any other type.
std::vector<std::string> texts(GSettings* settings, const char* key)
{
    const VariantPointer value(g_settings_get_value(settings, key));
    std::vector<std::string> result;
    if (g_variant_is_of_type(value.get(), G_VARIANT_TYPE_STRING)) {
        result.emplace_back(g_variant_get_string(value.get(), nullptr));
    } else if (g_variant_is_of_type(value.get(), G_VARIANT_TYPE_STRING_ARRAY)) {
        gsize count = 0;
        // g_variant_get_strv allocates only the array; the strings stay inside the variant. So the
        // array alone is freed, after the texts are copied and while value is still alive.
        const gchar** strings = g_variant_get_strv(value.get(), &count);
        result.assign(strings, strings + count);
        g_free(strings);
    }
    return result;
}

// Text that does not parse as an accelerator is skipped, so one key can add no binding, one or
// several, all with the same action.
void addAccelerators(std::vector<WrittenKeyBinding>& bindings, const std::vector<std::string>& accelerators, const std::string& action)
{
    for (const std::string& text : accelerators)
        if (std::optional<DesktopAccelerator> accelerator = DesktopAccelerator::fromGtk(text))
            bindings.push_back({*accelerator, action});
}

// GSettings promises no order for the keys it lists; sorting keeps the result of read() stable
// between calls.
std::vector<std::string> keysByName(GSettingsSchema* schema)
{
    const StringsPointer keys(g_settings_schema_list_keys(schema));
    std::vector<std::string> names(keys.get(), keys.get() + g_strv_length(keys.get()));
    std::ranges::sort(names);
    return names;
}

// A path GSettings takes for a relocatable schema: it starts and ends with "/" and has no "//".
bool isSettingsPath(std::string_view path)
{
    return path.size() > 1 && path.front() == '/' && path.back() == '/' && path.find("//") == std::string_view::npos;
}

} // namespace

// Keeps a schema next to the settings opened on it, because read() needs the schema for key lists
// and summaries. Members are destroyed in reverse order, so the settings go before the schema.
struct GnomeKeyBindings::Watched {
    SchemaPointer schema;
    GObjectPointer<GSettings> settings;
};

// Takes its own references on the schema source and the backend, so the caller may drop its own
// afterwards. A null backend stays null and lets GSettings choose the default one.
GnomeKeyBindings::GnomeKeyBindings(GSettingsSchemaSource* schemas, GSettingsBackend* backend, std::function<void()> changed)
    : schemas_(g_settings_schema_source_ref(schemas)), backend_(backend ? static_cast<GSettingsBackend*>(g_object_ref(backend)) : nullptr),
      changed_(std::move(changed))
{
    for (const std::string_view id : bindingSchemas) {
        // The lookup returns null for a schema that is not installed, whereas opening settings by
        // a missing id would abort the program. TRUE also searches the parent sources.
        SchemaPointer schema(g_settings_schema_source_lookup(schemas_, std::string(id).c_str(), TRUE));
        if (!schema)
            continue;
        GObjectPointer<GSettings> settings(g_settings_new_full(schema.get(), backend_, nullptr));
        // The handler keeps the address of changed_, which is one reason this object must not be
        // copied or moved.
        g_signal_connect(settings.get(), "changed", G_CALLBACK(onChanged), &changed_);
        fixed_.push_back({std::move(schema), std::move(settings)});
    }
}

GnomeKeyBindings::~GnomeKeyBindings()
{
    // The settings are released while the backend and the schema source are still referenced, and
    // before changed_, which their handlers point to, is destroyed.
    custom_.clear();
    fixed_.clear();
    if (backend_)
        g_object_unref(backend_);
    g_settings_schema_source_unref(schemas_);
}

std::vector<WrittenKeyBinding> GnomeKeyBindings::read()
{
    std::vector<WrittenKeyBinding> bindings;
    for (const Watched& watched : fixed_) {
        for (const std::string& key : keysByName(watched.schema.get())) {
            const SchemaKeyPointer schemaKey(g_settings_schema_get_key(watched.schema.get(), key.c_str()));
            const gchar* summary = g_settings_schema_key_get_summary(schemaKey.get());
            addAccelerators(bindings, texts(watched.settings.get(), key.c_str()), summary ? summary : "");
        }
        // This replaces custom_ but not fixed_, so the loop over fixed_ stays valid, and the loop
        // below already sees the new custom bindings.
        if (g_settings_schema_get_id(watched.schema.get()) == mediaKeysSchema
            && g_settings_schema_has_key(watched.schema.get(), customBindingsKey))
            watchCustomBindings(texts(watched.settings.get(), customBindingsKey));
    }
    for (const Watched& watched : custom_) {
        const std::vector<std::string> names = texts(watched.settings.get(), "name");
        addAccelerators(bindings, texts(watched.settings.get(), "binding"), names.empty() ? std::string() : names.front());
    }
    return bindings;
}

void GnomeKeyBindings::watchCustomBindings(const std::vector<std::string>& paths)
{
    // Unchanged paths keep the existing settings and their signal connections. The comparison
    // includes order, so a reordered list is opened anew and read() follows the new order.
    if (paths == customPaths_)
        return;
    // The list is remembered as given, with paths that are skipped below, so a bad path does not
    // cause a rebuild on every read.
    customPaths_ = paths;
    custom_.clear();
    for (const std::string& path : paths) {
        SchemaPointer schema(g_settings_schema_source_lookup(schemas_, std::string(customBindingSchema).c_str(), TRUE));
        // These checks come before the calls they protect: GLib treats a malformed path or a read
        // of a key the schema lacks as a programming error. A path such as "/org/custom0/" passes,
        // "org/custom0" does not.
        if (!schema || !isSettingsPath(path) || !g_settings_schema_has_key(schema.get(), "binding")
            || !g_settings_schema_has_key(schema.get(), "name"))
            continue;
        GObjectPointer<GSettings> settings(g_settings_new_full(schema.get(), backend_, path.c_str()));
        g_signal_connect(settings.get(), "changed", G_CALLBACK(onChanged), &changed_);
        custom_.push_back({std::move(schema), std::move(settings)});
    }
}

} // namespace tavlo

#include "Platform/Desktop/DesktopKeyBindings.h"

#include "Platform/Desktop/DesktopSession.h"
#include "Platform/Desktop/GObjectPointer.h"
#include "Platform/Desktop/GnomeKeyBindings.h"
#include "Platform/Desktop/KdeGlobalShortcuts.h"

#include <gio/gio.h>

#include <algorithm>
#include <iterator>
#include <mutex>
#include <thread>
#include <utility>

namespace tavlo {

namespace {

gboolean quitLoop(gpointer loop)
{
    g_main_loop_quit(static_cast<GMainLoop*>(loop));
    return G_SOURCE_REMOVE;
}

// The schemas of the folder, or the installed ones; null when there are none to read.
GSettingsSchemaSource* schemaSource(const std::filesystem::path& folder)
{
    if (folder.empty()) {
        GSettingsSchemaSource* installed = g_settings_schema_source_get_default();
        return installed ? g_settings_schema_source_ref(installed) : nullptr;
    }
    GError* error = nullptr;
    GSettingsSchemaSource* source = g_settings_schema_source_new_from_directory(folder.c_str(), nullptr, TRUE, &error);
    g_clear_error(&error);
    return source;
}

// Each combination once, with the first name given for it.
void addOnce(std::vector<DesktopKeyBinding>& bindings, DesktopKeyBinding binding)
{
    const auto same = std::ranges::find_if(
        bindings, [&](const DesktopKeyBinding& kept) { return kept.keyCode == binding.keyCode && kept.modifiers == binding.modifiers; });
    if (same == bindings.end())
        bindings.push_back(std::move(binding));
    else if (same->action.empty())
        same->action = std::move(binding.action);
}

} // namespace

struct DesktopKeyBindings::Reader {
    Reader(Sources sources, std::function<void()> changed)
        : sources(std::move(sources)), changed(std::move(changed)), context(g_main_context_new()), loop(g_main_loop_new(context, FALSE))
    {
        if (this->sources.gnome && this->sources.gnome->backend)
            g_object_ref(this->sources.gnome->backend);
    }
    ~Reader()
    {
        g_main_loop_unref(loop);
        g_main_context_unref(context);
        if (sources.gnome && sources.gnome->backend)
            g_object_unref(sources.gnome->backend);
    }

    void run();
    void scheduleRead();
    void read();

    const Sources sources;
    const std::function<void()> changed;
    GMainContext* const context;
    GMainLoop* const loop;

    mutable std::mutex mutex;
    std::vector<DesktopKeyBinding> bindings;

    // The reading thread's own.
    std::unique_ptr<GnomeKeyBindings> gnome;
    GObjectPointer<GFileMonitor> kdeMonitor;
    bool readPending = false;

    std::thread thread;
};

void DesktopKeyBindings::Reader::run()
{
    g_main_context_push_thread_default(context);
    if (sources.gnome)
        if (GSettingsSchemaSource* schemas = schemaSource(sources.gnome->schemaFolder)) {
            gnome = std::make_unique<GnomeKeyBindings>(schemas, sources.gnome->backend, [this] { scheduleRead(); });
            g_settings_schema_source_unref(schemas);
        }
    if (sources.kdeShortcuts) {
        const GObjectPointer<GFile> file(g_file_new_for_path(sources.kdeShortcuts->c_str()));
        kdeMonitor.reset(g_file_monitor_file(file.get(), G_FILE_MONITOR_WATCH_MOVES, nullptr, nullptr));
        const auto onChange = +[](GFileMonitor*, GFile*, GFile*, GFileMonitorEvent event, gpointer reader) {
            // A file is read once it is whole: at the end of a write or when it is put in place.
            if (event != G_FILE_MONITOR_EVENT_CHANGED && event != G_FILE_MONITOR_EVENT_ATTRIBUTE_CHANGED)
                static_cast<Reader*>(reader)->scheduleRead();
        };
        if (kdeMonitor)
            g_signal_connect(kdeMonitor.get(), "changed", G_CALLBACK(onChange), this);
    }
    read();
    g_main_loop_run(loop);
    kdeMonitor.reset();
    gnome.reset();
    g_main_context_pop_thread_default(context);
}

void DesktopKeyBindings::Reader::scheduleRead()
{
    // One change of the user's often touches several keys: they are read together, once.
    if (std::exchange(readPending, true))
        return;
    GSource* idle = g_idle_source_new();
    g_source_set_callback(
        idle,
        [](gpointer reader) {
            static_cast<Reader*>(reader)->readPending = false;
            static_cast<Reader*>(reader)->read();
            return gboolean(G_SOURCE_REMOVE);
        },
        this, nullptr);
    g_source_attach(idle, context);
    g_source_unref(idle);
}

void DesktopKeyBindings::Reader::read()
{
    std::vector<WrittenKeyBinding> written;
    if (gnome)
        written = gnome->read();
    if (sources.kdeShortcuts)
        std::ranges::move(kdeGlobalShortcuts(*sources.kdeShortcuts), std::back_inserter(written));
    std::vector<DesktopKeyBinding> placed;
    const std::optional<XkbKeymap::InEffect> keymap = written.empty() || !sources.keymap ? std::nullopt : sources.keymap();
    if (keymap)
        for (const WrittenKeyBinding& binding : written)
            if (std::optional<DesktopKeyBinding> onKeys = DesktopKeyBinding::onKeys(binding, *keymap->keymap, keymap->group))
                addOnce(placed, std::move(*onKeys));
    {
        const std::lock_guard lock(mutex);
        bindings = std::move(placed);
    }
    if (changed)
        changed();
}

DesktopKeyBindings::Sources DesktopKeyBindings::ofSession(std::string_view currentDesktop, std::string displayName)
{
    Sources sources;
    if (currentDesktopIs(currentDesktop, "GNOME"))
        sources.gnome = Sources::GSettingsStore{};
    sources.kdeShortcuts = sessionKdeGlobalShortcuts(currentDesktop);
    sources.keymap = XkbKeymap::serverReader(std::move(displayName));
    return sources;
}

DesktopKeyBindings::DesktopKeyBindings(Sources sources, std::function<void()> changed)
    : reader_(std::make_unique<Reader>(std::move(sources), std::move(changed)))
{
    reader_->thread = std::thread([reader = reader_.get()] { reader->run(); });
}

DesktopKeyBindings::~DesktopKeyBindings()
{
    // Queued on the reading thread's context, so it also ends a loop that has not begun yet.
    g_main_context_invoke(reader_->context, quitLoop, reader_->loop);
    reader_->thread.join();
}

std::vector<DesktopKeyBinding> DesktopKeyBindings::current() const
{
    const std::lock_guard lock(reader_->mutex);
    return reader_->bindings;
}

} // namespace tavlo

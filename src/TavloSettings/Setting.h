// One observable setting of Preferences: its value, its default, its stored key and the way its
// value is stored.
//
// Assigning a value normalises it (clamping, trimming), writes its stored form through to the
// store at once unless the settings are syncing with the store, and then tells the observers,
// but only when the value really changed. Assigning the value the setting already holds still
// writes it, so the key becomes present in the store. Settings are confined to the main thread
// like the Preferences object that holds them.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "TavloSettings/PreferenceKey.h"
#include "TavloSettings/PreferenceStore.h"
#include "TavloSettings/SettingStorage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace tavlo {

class SettingSlot;

// What every setting shares with the Preferences object that owns it.
struct SettingsContext {
    std::shared_ptr<PreferenceStore> store;
    // While true, assignments change values and notify observers but write nothing.
    bool isSyncing = false;
    // Every setting, in the order of declaration.
    std::vector<SettingSlot*> settings;
    // Counts the real changes of every setting, each once its own observers have heard of it: a
    // value made from many settings follows them all through it.
    Observable<std::uint64_t> revision{0};
};

// The part of a setting that Preferences walks without knowing its value type.
class SettingSlot {
public:
    virtual ~SettingSlot() = default;
    virtual PreferenceKey key() const = 0;
    virtual void applyDefault() = 0;
    // Assigns the stored value when one is stored and readable; logs an unreadable one.
    virtual void loadStoredValue() = 0;
};

// Logs a stored value that the setting under `key` cannot read.
void reportUnreadablePreference(PreferenceKey key);

template <typename Value, typename Storage = StoredAsValue<Value>> class Setting final : public SettingSlot {
public:
    using Normalizer = Value (*)(Value);
    using Observer = std::function<void(const Value&)>;

    Setting(SettingsContext& context, PreferenceKey key, Value defaultValue, Normalizer normalize = nullptr)
        : context_(context), key_(key), default_(normalize ? normalize(defaultValue) : defaultValue), normalize_(normalize),
          value_(default_)
    {
        context_.settings.push_back(this);
    }
    Setting(const Setting&) = delete;
    Setting& operator=(const Setting&) = delete;

    Value get() const { return value_.get(); }

    void set(Value value)
    {
        if (normalize_)
            value = normalize_(std::move(value));
        if (!context_.isSyncing)
            writeThrough(value);
        if (value_.set(std::move(value)))
            context_.revision.set(context_.revision.get() + 1);
    }

    // Changes the value in place (toggling, appending) and assigns the result.
    template <typename Change> void modify(Change&& change)
    {
        Value value = get();
        std::forward<Change>(change)(value);
        set(std::move(value));
    }

    // Calls the observer with each new value; only real changes are told.
    [[nodiscard]] Subscription observe(Observer observer) { return value_.observe(std::move(observer)); }

    const Value& defaultValue() const { return default_; }
    PreferenceKey key() const override { return key_; }
    void applyDefault() override { set(default_); }

    void loadStoredValue() override
    {
        const auto stored = context_.store->object(std::string(rawValue(key_)));
        if (!stored)
            return;
        auto value = Storage::read(*stored);
        if (!value) {
            reportUnreadablePreference(key_);
            return;
        }
        set(std::move(*value));
    }

private:
    void writeThrough(const Value& value)
    {
        const std::string key(rawValue(key_));
        if (auto stored = Storage::stored(value))
            context_.store->set(std::move(*stored), key);
        else
            context_.store->removeObject(key);
    }

    SettingsContext& context_;
    PreferenceKey key_;
    Value default_;
    Normalizer normalize_;
    Observable<Value> value_;
};

} // namespace tavlo

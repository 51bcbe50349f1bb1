#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <variant>

#include "platform/engine/worker.h"
#include "platform/services/preferences.h"

namespace ew {

/// Preferences in a JSON file. One that does not parse is set aside as NAME.damaged, and the defaults apply.
class PreferencesFile final : public Preferences {
public:
    explicit PreferencesFile(std::filesystem::path file);
    ~PreferencesFile() override;

    bool has(const std::string& key) const override { return values_.contains(key); }
    int getInt(const std::string& key, int fallback) const override { return get(key, fallback); }
    float getFloat(const std::string& key, float fallback) const override { return get(key, fallback); }
    std::string getString(const std::string& key, const std::string& fallback) const override {
        return get(key, fallback);
    }

    void setInt(const std::string& key, int value) override { set(key, value); }
    void setFloat(const std::string& key, float value) override { set(key, value); }
    void setString(const std::string& key, const std::string& value) override { set(key, value); }
    void remove(const std::string& key) override { changed_ |= values_.erase(key) > 0; }

    void save() override;
    /// Blocks until what was saved is in the file.
    void settle() { writer_.settle(); }

private:
    using Value = std::variant<int, float, std::string>;

    template <class T>
    T get(const std::string& key, const T& fallback) const {
        const auto found = values_.find(key);
        const T* value = found == values_.end() ? nullptr : std::get_if<T>(&found->second);
        return value ? *value : fallback;
    }
    void set(const std::string& key, Value value);
    void load();
    Result<> writeLatest();

    std::filesystem::path file_;
    std::map<std::string, Value> values_;
    bool changed_ = false;
    std::mutex mutex_;
    /// Only the latest text is written: a dragged slider saves in every frame.
    std::optional<std::string> unwritten_;
    Worker writer_;
};

}  // namespace ew

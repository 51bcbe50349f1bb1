/*
 * Keeps preferences in memory and copies them to a JSON file on a worker thread. The constructor
 * loads values_ once; save later turns the whole map into text, which writeLatest picks up.
 * values_ and changed_ belong to the calling thread, while mutex_ guards unwritten_, which both
 * threads change.
 */
#include "platform/local/preferences_file.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/engine/log.h"
#include "platform/services/files.h"

namespace ew {

PreferencesFile::PreferencesFile(std::filesystem::path file) : file_(std::move(file)) {
    load();
}

PreferencesFile::~PreferencesFile() {
    save();
    settle();
}

void PreferencesFile::set(const std::string& key, Value value) {
    values_[key] = std::move(value);
    changed_ = true;
}

void PreferencesFile::load() {
    std::error_code error;
    if (!std::filesystem::exists(file_, error)) return;
    const Result<std::string> text = readFile(file_);
    // With exceptions off, bad JSON gives a discarded value. An unreadable file is parsed as empty
    // text, so both cases end in the branch below.
    const auto stored = nlohmann::json::parse(text ? *text : "", nullptr, false);
    if (!stored.is_object()) {
        const std::string aside = file_.string() + ".damaged";
        std::filesystem::rename(file_, aside, error);
        log::warning("The preferences cannot be read, so the defaults apply. The file is kept as {}", aside);
        return;
    }
    for (const auto& [key, value] : stored.items()) {
        if (value.is_number_integer()) values_[key] = value.get<int>();
        if (value.is_number_float()) values_[key] = value.get<float>();
        if (value.is_string()) values_[key] = value.get<std::string>();
    }
}

void PreferencesFile::save() {
    if (!std::exchange(changed_, false)) return;
    auto stored = nlohmann::json::object();
    for (const auto& entry : values_) {
        stored[entry.first] = std::visit([](const auto& value) { return nlohmann::json(value); }, entry.second);
    }
    {
        const std::lock_guard lock(mutex_);
        unwritten_ = stored.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    }
    writer_.run<Done>([this] { return writeLatest(); });
}

Result<> PreferencesFile::writeLatest() {
    std::unique_lock lock(mutex_);
    // Taking the text empties the slot: after three quick saves, the first job may write the third
    // text and the other two find nothing. The lock is released before the disk is touched, so
    // save does not wait for it.
    const std::optional<std::string> text = std::exchange(unwritten_, std::nullopt);
    lock.unlock();
    if (!text) return Done{};
    Result<> written = replaceFile(file_, *text);
    if (!written) log::warning("The preferences were not saved: {}", written.error());
    return written;
}

}  // namespace ew

#pragma once

#include <string>

namespace ew {

/// Small values that belong to this device, not to the player's record. A getter gives `fallback` when the key is
/// missing or holds another type.
class Preferences {
public:
    virtual ~Preferences() = default;

    virtual bool has(const std::string& key) const = 0;
    virtual int getInt(const std::string& key, int fallback) const = 0;
    virtual float getFloat(const std::string& key, float fallback) const = 0;
    virtual std::string getString(const std::string& key, const std::string& fallback) const = 0;

    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    virtual void remove(const std::string& key) = 0;

    /// Writes the changes to storage without holding up the frame. Quitting writes them too.
    virtual void save() = 0;
};

}  // namespace ew

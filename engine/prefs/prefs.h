#pragma once
// The key-value preference store of strings.
#include <map>
#include <optional>
#include <string>

namespace engine {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& fallback = "") const = 0;
    // Durable stores have the value on disk when this returns.
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual std::map<std::string, std::string> All() const = 0;
    // False when the last SetString or DeleteKey did not reach durable storage (a full disk):
    // the value is held in memory, and the caller may try again. Memory never fails.
    virtual bool lastWriteSucceeded() const { return true; }
};

// Kept in memory only: the engine's default and a test double.
class MemoryPreferenceStore final : public PreferenceStore {
public:
    bool HasKey(const std::string& key) const override { return values_.count(key) > 0; }
    std::string GetString(const std::string& key, const std::string& fallback) const override {
        auto it = values_.find(key);
        return it == values_.end() ? fallback : it->second;
    }
    void SetString(const std::string& key, const std::string& value) override { values_[key] = value; }
    void DeleteKey(const std::string& key) override { values_.erase(key); }
    std::map<std::string, std::string> All() const override { return values_; }

private:
    std::map<std::string, std::string> values_;
};

// The static API game code uses, over the current engine's store.
namespace PlayerPrefs {
bool HasKey(const std::string& key);
std::string GetString(const std::string& key, const std::string& fallback = "");
void SetString(const std::string& key, const std::string& value);
void DeleteKey(const std::string& key);
bool LastWriteSucceeded();
}  // namespace PlayerPrefs

}  // namespace engine

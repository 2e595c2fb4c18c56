#pragma once
// A preference store on a device that can fill up: while `full`, a write changes what the
// program reads back but not what a restart would read (`disk`), and says it failed.
#include <map>
#include <string>

#include "engine/prefs/prefs.h"

namespace testing_support {

class FullDiskStore final : public engine::PreferenceStore {
public:
    bool full = false;
    std::map<std::string, std::string> disk;  // what a restart would read

    bool HasKey(const std::string& key) const override { return memory_.HasKey(key); }
    std::string GetString(const std::string& key, const std::string& fallback) const override {
        return memory_.GetString(key, fallback);
    }
    void SetString(const std::string& key, const std::string& value) override {
        memory_.SetString(key, value);
        if (!full) disk = memory_.All();
    }
    void DeleteKey(const std::string& key) override { memory_.DeleteKey(key); }
    std::map<std::string, std::string> All() const override { return memory_.All(); }
    bool lastWriteSucceeded() const override { return !full; }

private:
    engine::MemoryPreferenceStore memory_;
};

}  // namespace testing_support

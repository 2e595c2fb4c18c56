#pragma once
// A small event: listeners added in code, called in the order added. Listeners may add or remove
// listeners while the event is being invoked; changes take effect from the next invocation.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    std::uint64_t AddListener(Listener f) {
        listeners_.push_back({next_, std::move(f)});
        return next_++;
    }
    void RemoveListener(std::uint64_t id) {
        std::erase_if(listeners_, [&](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& e : copy) e.f(args...);
    }

private:
    struct Entry {
        std::uint64_t id;
        Listener f;
    };
    std::vector<Entry> listeners_;
    std::uint64_t next_ = 1;
};

}  // namespace engine

#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween_base.h"

namespace engine {

class Sequence;
using SequencePtr = std::shared_ptr<Sequence>;

// A timeline of tweens and callbacks. The play head sweeps from where it was to where it is
// now: a tween is applied when the sweep touches its span (so a finished one is left alone and
// one not yet reached has not read its start value), a callback fires each time the play head
// crosses it (forwards, and backwards in a yoyo loop). A restart loop rewinds every tween.
class Sequence final : public Tween {
public:
    Sequence();
    SequencePtr Append(TweenPtr t);
    SequencePtr Join(TweenPtr t);  // starts with the last appended item
    SequencePtr Insert(float at, TweenPtr t);
    SequencePtr AppendInterval(float seconds);
    SequencePtr PrependInterval(float seconds);
    SequencePtr AppendCallback(std::function<void()> f);
    SequencePtr InsertCallback(float at, std::function<void()> f);
    // Stops nested tweens bound to key where they are; returns how many.
    int KillNested(const void* key);

protected:
    void Apply(float eased) override;

private:
    struct Item {
        double start;
        double length;  // of a tween: all its loops
        TweenPtr tween;
        std::function<void()> callback;
    };
    static constexpr double kBeforeStart = -1;
    void Place(float start, TweenPtr t);
    void Sweep(double from, double to);
    void Rewind();
    std::vector<Item> items_;
    float lastStart_ = 0;
    bool entered_ = false;
    std::int64_t headLoop_ = 0;
    double head_ = kBeforeStart;
};

}  // namespace engine

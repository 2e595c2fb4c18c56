/*
 * Hands each mark to one process-wide sink, created on first use; while the sink is empty, marks
 * are dropped.
 */
#include "engine/core/trace.h"

#include <utility>

namespace engine::Trace {
namespace {

std::function<void(std::string_view)>& Sink() {
    static std::function<void(std::string_view)> sink;
    return sink;
}

}  // namespace

void Mark(std::string_view what) {
    if (Sink()) Sink()(what);
}

void SetSink(std::function<void(std::string_view)> sink) { Sink() = std::move(sink); }

}  // namespace engine::Trace

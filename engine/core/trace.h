#pragma once
// Moments worth timing from outside ("stage Play" when a stage is built), for a frame log that a
// measurement asks for; nothing is kept or written unless a sink is set.
#include <functional>
#include <string_view>

namespace engine::Trace {

void Mark(std::string_view what);
void SetSink(std::function<void(std::string_view)> sink);

}  // namespace engine::Trace

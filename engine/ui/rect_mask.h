#pragma once
// Clips the drawing (and the pointer hits) of a node's subtree to the node's rect. A ScrollRect's
// viewport clips the same way without one.
#include "engine/scene/component.h"

namespace engine {

class RectMask final : public Component {};

}  // namespace engine

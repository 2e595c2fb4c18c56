#pragma once
// Attaches the service components to the root object's nodes and hands each its desktop device
// service (the simulated ad network, the JSON-lines analytics logs, the remote-configuration
// fetcher, the persisted reminder schedule, controller rumble), configured from the settings.
namespace engine {
class SceneObject;
}

namespace tessaro {

struct GameSetup;

void WireDeviceServices(engine::SceneObject* root, const GameSetup& setup);

}  // namespace tessaro

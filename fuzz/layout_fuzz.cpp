// Fuzzes the layout reader: any bytes as a layout file must give a tree or a clear error.
#include <cstddef>
#include <cstdint>
#include <string>

#include <spdlog/spdlog.h>

#include "engine/runtime/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "engine/ui/layout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::Engine* eng = [] {
        spdlog::set_level(spdlog::level::off);  // every rejected input would log a line
        return new engine::Engine();            // one engine for the whole run
    }();
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::LayoutError error;
    engine::SceneObject* root = nullptr;
    {
        engine::World::ConstructionScope scope(eng->world());
        root = engine::BuildLayoutText(text, "fuzz", nullptr, &error);
    }
    if (root) engine::Destroy(root);
    eng->RunFrames(1);
    return 0;
}

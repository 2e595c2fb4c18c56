#pragma once
// The page as the host of the later parts of the assets (engine/resources/later_files.h).
namespace engine {

void UseBrowserParts();

}  // namespace engine

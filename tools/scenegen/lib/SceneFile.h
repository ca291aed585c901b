#pragma once
// The scene folder: background.png, one PNG per difference, and scene.json,
// the node tree the game instantiates. Writing turns picture pixels (y down)
// into scene units (pixels, origin at the picture's bottom-left, y up);
// reading turns them back for the validator and the contact sheet.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Error.h"
#include "tools/scenegen/lib/Difference.h"
#include "tools/scenegen/lib/Image.h"

namespace scenegen {

struct SceneData {
    std::string name;
    std::string theme;
    int width = 0, height = 0;
    Image background;
    // Differences in scene order; on read, `patch` is the loaded sprite and
    // `box` its place in picture pixels.
    std::vector<Difference> differences;
};

class SceneFile {
public:
    static constexpr const char* kBackground = "background.png";
    static constexpr const char* kSceneJson = "scene.json";

    // Writes the folder; scene.json goes last (via a temporary file and a
    // rename), so a folder with scene.json is complete.
    static engine::Result<void> Write(const SceneData& scene, const std::filesystem::path& dir);
    static engine::Result<SceneData> Read(const std::filesystem::path& dir);
    // The scene.json text for a scene (used by Write; tests read it back).
    static std::string Json(const SceneData& scene);

private:
    static engine::Result<SceneData> ReadChecked(const std::filesystem::path& dir);
};

}  // namespace scenegen

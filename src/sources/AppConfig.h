#pragma once
// Locations of the promotion content: the packaged streaming assets, the promotion
// server and its cache folder, which never shares files with the scene cache.

#include <string>
#include <utility>

#include "src/sources/FileUtils.h"

class AppConfig {
public:
    explicit AppConfig(ContentLocations locations) : files_(std::move(locations)) {}

    std::string GetLocalStreamingAssetsPath() const { return files_.GetLocalStreamingAssetsPath(); }
    // promotion base URL + "Brindlemark/StreamingAssets/Android/"
    std::string GetWebStreamingAssetsPath() const;
    // "file://" + persistent data + "/quorvane_brindlemark_dlc/"; the folder is created,
    // if missing, every time this is asked for.
    std::string GetDLCPath() const;
    // The same folder as a plain path.
    std::string GetDLCLocalPath() const;

private:
    FileUtils files_;
};

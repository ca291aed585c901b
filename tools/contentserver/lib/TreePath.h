#pragma once
// Maps a request path onto a file inside the served tree, or nothing. Empty parts
// and "." are skipped (the game's URLs hold a doubled slash); "..", backslashes, NUL
// and control characters refuse the request; the resolved file must lie strictly
// below the tree's root after symbolic links are followed.

#include <filesystem>
#include <optional>
#include <string_view>

namespace contentserver {

class TreePath {
public:
    explicit TreePath(const std::filesystem::path& root);

    // The regular file that `requestPath` (already percent-decoded) names, if any.
    std::optional<std::filesystem::path> Resolve(std::string_view requestPath) const;
    const std::filesystem::path& Root() const { return root_; }

private:
    std::filesystem::path root_;  // canonical
};

}  // namespace contentserver

/*
 * Turns a request path into a canonical file path below a fixed root, first by filtering the text
 * and then by checking where the file system really leads.
 */
#include "tools/contentserver/lib/TreePath.h"

#include <algorithm>

namespace contentserver {
namespace fs = std::filesystem;

// A root that cannot be canonicalised is kept as an empty path, which makes Resolve refuse each
// request.
TreePath::TreePath(const fs::path& root) {
    std::error_code ec;
    root_ = fs::canonical(root, ec);
    if (ec) {
        root_.clear();
    }
}

std::optional<fs::path> TreePath::Resolve(std::string_view requestPath) const {
    if (root_.empty() || requestPath.empty() || requestPath.front() != '/') {
        return std::nullopt;
    }
    if (std::ranges::any_of(requestPath, [](char c) {
            return c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
        })) {
        return std::nullopt;
    }
    fs::path joined = root_;
    std::size_t start = 0;
    // "/a/b" yields "", "a" and "b"; the last part sets start to size + 1, which ends the loop.
    while (start <= requestPath.size()) {
        auto slash = requestPath.find('/', start);
        if (slash == std::string_view::npos) {
            slash = requestPath.size();
        }
        const auto part = requestPath.substr(start, slash - start);
        if (part == "..") {
            return std::nullopt;
        }
        if (!part.empty() && part != ".") {
            joined /= fs::path(std::string(part));
        }
        start = slash + 1;
    }
    std::error_code ec;
    const auto real = fs::canonical(joined, ec);
    if (ec || !fs::is_regular_file(real, ec)) {
        return std::nullopt;
    }
    // Strictly below the root, also when a link inside the tree points elsewhere.
    auto [rootEnd, realIt] = std::ranges::mismatch(root_, real);
    // Paths compare by whole components, so root /srv/www does not match /srv/www2/a: rootEnd
    // stops at "www".
    if (rootEnd != root_.end() || realIt == real.end()) {
        return std::nullopt;
    }
    return real;
}

}  // namespace contentserver

#pragma once
// Owning handles for libcurl's C objects (which exist only once the library is loaded).

#include <memory>

#include "engine/net/CurlLibrary.h"

namespace engine {

struct CurlEasyDeleter {
    void operator()(CURL* handle) const { LoadedCurl()->easy_cleanup(handle); }
};
struct CurlMultiDeleter {
    void operator()(CURLM* handle) const { LoadedCurl()->multi_cleanup(handle); }
};

using CurlEasy = std::unique_ptr<CURL, CurlEasyDeleter>;
using CurlMulti = std::unique_ptr<CURLM, CurlMultiDeleter>;

}  // namespace engine

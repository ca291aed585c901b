/*
 * Reads a request's shared state on behalf of a handle and ends the request when the handle lets
 * go of it. The getters fall back to fixed values when there is no state, and most go through
 * Response(), which then supplies a static error response. Destruction and move assignment both
 * run Cancel(), which does nothing for an empty or finished request.
 */
#include "engine/net/WebRequest.h"

#include "engine/net/WebRequestState.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

const WebResponse& EmptyResponse() {
    static const WebResponse response{.error = true, .errorText = "no request"};
    return response;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The unsigned char parameters matter: std::tolower is undefined for negative char values.
    return std::ranges::equal(
        a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

WebRequest::WebRequest(std::shared_ptr<WebRequestState> state) : state_(std::move(state)) {}

WebRequest::WebRequest(WebRequest&& other) noexcept : state_(std::move(other.state_)) {}

WebRequest& WebRequest::operator=(WebRequest&& other) noexcept {
    // Without this check, a self-move would cancel the handle's own running request.
    if (this != &other) {
        Cancel();
        state_ = std::move(other.state_);
    }
    return *this;
}

WebRequest::~WebRequest() {
    Cancel();
}

bool WebRequest::IsDone() const {
    return !state_ || state_->done;
}

float WebRequest::Progress() const {
    return state_ ? state_->progress : 0.f;
}

std::uint64_t WebRequest::BytesReceived() const {
    return state_ ? state_->bytesReceived : 0;
}

const WebResponse& WebRequest::Response() const {
    return state_ ? state_->response : EmptyResponse();
}

bool WebRequest::HasError() const {
    return Response().error;
}

const std::string& WebRequest::ErrorText() const {
    return Response().errorText;
}

long WebRequest::Status() const {
    return Response().status;
}

std::optional<std::uint64_t> WebRequest::ContentLength() const {
    return Response().contentLength;
}

std::string_view WebRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : Response().headers) {
        if (EqualsIgnoringCase(key, name)) {
            return value;
        }
    }
    return {};
}

std::string_view WebRequest::Text() const {
    return Response().body;
}

std::span<const std::byte> WebRequest::Bytes() const {
    const auto& body = Response().body;
    return std::as_bytes(std::span(body.data(), body.size()));
}

std::string WebRequest::TakeBody() {
    if (!state_ || !state_->done) {
        return {};
    }
    std::string body = std::move(state_->response.body);
    // A moved-from string has unspecified content, so clear() makes Text() and a second TakeBody()
    // reliably empty.
    state_->response.body.clear();
    return body;
}

const std::string& WebRequest::Url() const {
    static const std::string none;
    return state_ ? state_->url : none;
}

void WebRequest::Cancel() {
    if (!state_ || state_->done) {
        return;
    }
    // Marking the state done here makes IsDone() true at once and turns later Cancel() calls into
    // no-ops.
    state_->done = true;
    state_->cancelled = true;
    state_->response.error = true;
    state_->response.errorText = "cancelled";
    // The lock fails once the mailbox is gone; the request still ends as cancelled locally.
    if (auto mailbox = state_->mailbox.lock()) {
        mailbox->Cancel(state_->id);
    }
}

}  // namespace engine

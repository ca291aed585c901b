#include "engine/core/Json.h"

#include <fmt/format.h>

namespace engine::json {
namespace {

// Builds the value as the library's own parser does, refusing nesting deeper than the
// limit as it opens: deep input would otherwise recurse in dump() and overflow the stack.
// One pass: a separate counting pass before the parse cost as much as the parse's lexing.
class DepthLimitedBuilder : public nlohmann::detail::json_sax_dom_parser<Value> {
    using Builder = nlohmann::detail::json_sax_dom_parser<Value>;

public:
    DepthLimitedBuilder(Value& result, int maxDepth)
        : Builder(result, /*allow_exceptions=*/false), maxDepth_(maxDepth) {}
    bool tooDeep = false;

    bool start_object(std::size_t size) { return Enter() && Builder::start_object(size); }
    bool end_object() {
        --depth_;
        return Builder::end_object();
    }
    bool start_array(std::size_t size) { return Enter() && Builder::start_array(size); }
    bool end_array() {
        --depth_;
        return Builder::end_array();
    }

private:
    bool Enter() {
        if (++depth_ > maxDepth_) {
            tooDeep = true;
            return false;
        }
        return true;
    }
    int maxDepth_;
    int depth_ = 0;
};

}  // namespace

Result<Value> Parse(std::string_view text, Limits limits) {
    if (text.size() > limits.maxBytes) {
        return Fail(
            fmt::format("json: {} bytes is over the limit of {}", text.size(), limits.maxBytes));
    }
    Value result;
    DepthLimitedBuilder builder(result, limits.maxDepth);
    const bool wellFormed =
        Value::sax_parse(text, &builder, nlohmann::json::input_format_t::json) &&
        !builder.is_errored();
    if (builder.tooDeep) {
        return Fail(fmt::format("json: nesting deeper than {}", limits.maxDepth));
    }
    if (!wellFormed) {
        // Parse again for the parser's own message.
        try {
            auto ignored = Value::parse(text);
            (void)ignored;
        } catch (const Value::exception& e) {
            // parse_error, or out_of_range for a number no double can hold (1e999)
            return Fail(std::string("json: ") + e.what());
        }
        return Fail("json: malformed text");
    }
    return result;
}

}  // namespace engine::json

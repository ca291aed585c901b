#include "engine/core/Json.h"

#include <fmt/format.h>

namespace engine::json {
namespace {

// Counts nesting before the real parse: deep input would otherwise recurse in
// the parser and again in dump() and overflow the stack.
class DepthCheck : public nlohmann::json_sax<Value> {
public:
    explicit DepthCheck(int maxDepth) : maxDepth_(maxDepth) {}
    bool tooDeep = false;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

private:
    bool Enter() {
        if (++depth_ > maxDepth_) {
            tooDeep = true;
            return false;
        }
        return true;
    }
    bool Leave() {
        --depth_;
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
    DepthCheck check(limits.maxDepth);
    bool wellFormed = Value::sax_parse(text, &check, nlohmann::json::input_format_t::json);
    if (check.tooDeep) {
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
    try {
        return Value::parse(text);
    } catch (const Value::exception& e) {
        return Fail(std::string("json: ") + e.what());
    }
}

}  // namespace engine::json

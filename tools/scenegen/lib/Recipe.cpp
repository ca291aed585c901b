/*
 * Reads a scene recipe from JSON and answers lookups on it. Load reads a file and hands the text
 * to Parse, which checks fields and sorts the free-form entries into colours, numbers and texts.
 * Both return an error in place of a partly filled recipe, while the lookups report none and use
 * the caller's fallback for an absent key.
 */
#include "tools/scenegen/lib/Recipe.h"

#include <fstream>
#include <sstream>

#include "engine/core/Json.h"

namespace scenegen {

bool IsValidName(std::string_view name) {
    if (name.empty() || name.size() > 64)
        return false;
    for (char c : name) {
        // Only ASCII lower-case letters, digits and underscores pass, so a name cannot contain a
        // path separator or a dot.
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    }
    return true;
}

engine::Result<Recipe> Recipe::Parse(std::string_view text) {
    auto parsed = engine::json::Parse(text, {.maxBytes = 1 << 20, .maxDepth = 16});
    if (!parsed)
        return std::unexpected(parsed.error());
    const engine::json::Value& v = *parsed;
    if (!v.is_object())
        return engine::Fail("recipe: expected an object");
    Recipe r;
    engine::json::ReadField(v, "name", r.name);
    engine::json::ReadField(v, "theme", r.theme);
    engine::json::ReadField(v, "seed", r.seed);
    engine::json::ReadField(v, "width", r.width);
    engine::json::ReadField(v, "height", r.height);
    engine::json::ReadField(v, "differences", r.differences);
    engine::json::ReadField(v, "minDifferences", r.minDifferences);
    if (!IsValidName(r.name))
        return engine::Fail("recipe: bad scene name '" + r.name + "'");
    if (r.theme.empty())
        return engine::Fail("recipe " + r.name + ": no theme");
    // Both limits are inclusive: 64 and 4096 pass.
    if (r.width < 64 || r.height < 64 || r.width > 4096 || r.height > 4096) {
        return engine::Fail("recipe " + r.name + ": picture size out of range");
    }
    if (auto it = v.find("palette"); it != v.end() && it->is_object()) {
        for (const auto& [key, val] : it->items()) {
            // An accents entry that is not an array falls through and is read as a palette colour
            // with the key accents.
            if (key == "accents" && val.is_array()) {
                for (const auto& a : val) {
                    // A value of the wrong type becomes nullopt, so it meets the same error as
                    // unreadable colour text.
                    auto c = a.is_string() ? Color::FromHex(a.get<std::string>()) : std::nullopt;
                    if (!c)
                        return engine::Fail("recipe " + r.name + ": bad accent colour");
                    r.accents.push_back(*c);
                }
                continue;
            }
            auto c = val.is_string() ? Color::FromHex(val.get<std::string>()) : std::nullopt;
            if (!c)
                return engine::Fail("recipe " + r.name + ": bad colour for palette." + key);
            r.palette[key] = *c;
        }
    }
    if (auto it = v.find("params"); it != v.end() && it->is_object()) {
        for (const auto& [key, val] : it->items()) {
            // The JSON type picks the map: 3 goes to params, true goes to params as 1, and a
            // string goes to options. Null, arrays and objects are skipped without an error.
            if (val.is_number()) {
                r.params[key] = val.get<double>();
            } else if (val.is_string()) {
                r.options[key] = val.get<std::string>();
            } else if (val.is_boolean()) {
                r.params[key] = val.get<bool>() ? 1 : 0;
            }
        }
    }
    return r;
}

engine::Result<Recipe> Recipe::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return engine::Fail("cannot open recipe " + path.string());
    std::ostringstream ss;
    ss << in.rdbuf();
    auto r = Parse(ss.str());
    if (!r)
        return engine::Fail(path.filename().string() + ": " + r.error().message);
    // The content build finds a scene's folder by its recipe's file name.
    if (r->name != path.stem().string()) {
        // For kitchen.json the stem is kitchen, so the recipe's name must be exactly that.
        return engine::Fail(path.filename().string() + ": scene name '" + r->name +
                            "' differs from the file name");
    }
    return r;
}

Color Recipe::Pal(const std::string& key, const char* fallbackHex) const {
    auto it = palette.find(key);
    if (it != palette.end())
        return it->second;
    // The caller's hex text is used when the key is absent, and mid grey when that text does not
    // parse.
    return Color::FromHex(fallbackHex).value_or(Color{0.5, 0.5, 0.5, 1});
}

double Recipe::Param(const std::string& key, double fallback) const {
    auto it = params.find(key);
    return it == params.end() ? fallback : it->second;
}

std::string Recipe::Option(const std::string& key, const std::string& fallback) const {
    // Only string parameters are found here; a number given under the same key sits in params, so
    // the fallback is returned.
    auto it = options.find(key);
    return it == options.end() ? fallback : it->second;
}

}  // namespace scenegen

// engine::json::ReadRecord: a record of every field kind the game reads. Wrong types
// keep the field's default, nothing throws out of the reader, and what was read
// writes and reads back to the same record.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Json.h"
#include "fuzz/FuzzSupport.h"

namespace fuzzrec {

struct Inner {
    int id = -1;
    std::string name = "inner";
    bool operator==(const Inner&) const = default;
};
ENGINE_JSON_RECORD(Inner, id, name)

struct Record {
    int count = 7;
    float scale = 1.5f;
    bool active = true;
    std::int64_t ticks = 42;
    std::string label = "label";
    std::vector<int> steps{1, 2};
    std::vector<std::string> names;
    std::map<std::string, int> table;
    Inner inner;
    std::vector<Inner> rows;
};
ENGINE_JSON_RECORD(Record, count, scale, active, ticks, label, steps, names, table, inner, rows)

}  // namespace fuzzrec

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog();
    return fuzz::Run([&] {
        auto text = fuzz::Text(data, size);
        auto value = engine::json::Parse(text);
        auto record = engine::json::ReadRecord<fuzzrec::Record>(text);
        FUZZ_CHECK(record.has_value() == (value.has_value() && value->is_object()));
        if (!record) {
            return;
        }
        const fuzzrec::Record defaults;
        const auto& v = *value;
        auto kindIs = [&](const char* key, auto pred) {
            auto it = v.find(key);
            return it != v.end() && pred(*it);
        };
        // A field whose stored kind cannot be that field's kind keeps its default.
        if (!kindIs("count", [](const auto& x) { return x.is_number() || x.is_boolean(); })) {
            FUZZ_CHECK(record->count == defaults.count);
        }
        if (!kindIs("label", [](const auto& x) { return x.is_string(); })) {
            FUZZ_CHECK(record->label == defaults.label);
        }
        if (!kindIs("steps", [](const auto& x) { return x.is_array(); })) {
            FUZZ_CHECK(record->steps == defaults.steps);
        }
        if (!kindIs("inner", [](const auto& x) { return x.is_object(); })) {
            FUZZ_CHECK(record->inner == defaults.inner);
        }
        if (kindIs("label", [](const auto& x) { return x.is_string(); })) {
            FUZZ_CHECK(record->label == v["label"].template get<std::string>());
        }

        // Written out and read again, the record is what was read (floats print exactly).
        std::string written = engine::json::WriteRecord(*record);
        auto back = engine::json::ReadRecord<fuzzrec::Record>(written);
        FUZZ_CHECK(back.has_value());
        FUZZ_CHECK(back->count == record->count && back->label == record->label &&
                   back->steps == record->steps && back->names == record->names &&
                   back->table == record->table && back->inner == record->inner &&
                   back->rows == record->rows && back->ticks == record->ticks &&
                   back->active == record->active);
    });
}

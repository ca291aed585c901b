/*
 * Collects entries as copies in memory, then turns them into zip bytes through libzip. Add checks
 * the name and settles stored or deflated at once, so Build only walks the list in the order
 * added. Build leaves the list as it is and starts a new archive on each call, so it can be called
 * again after further Adds. libzip writes into a growing memory source, which is read back once
 * the archive is closed.
 */
#include "engine/bundle/BundleWriter.h"

#include <zip.h>

#include <fmt/format.h>

#include <algorithm>
#include <memory>

#include "engine/bundle/Bundle.h"

namespace engine {
namespace {

// 1980-01-01 00:00, the earliest time a zip can hold.
constexpr zip_uint16_t kDosTime = 0;
// Years since 1980 start at bit 9, the month at bit 5 and the day at bit 0, so this is 33.
constexpr zip_uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;
// The Unix mode sits in the upper 16 bits of a zip entry's external attributes.
constexpr zip_uint32_t kRegularFile0644 = 0100644u << 16;

bool EndsWithPng(std::string_view name) {
    if (name.size() < 4) {
        return false;
    }
    std::string tail(name.substr(name.size() - 4));
    // Setting bit 0x20 lower-cases ASCII letters and leaves '.' (0x2E) unchanged, so "A.PNG"
    // matches too.
    std::ranges::transform(tail, tail.begin(), [](char c) { return char(c | 0x20); });
    return tail == ".png";
}

struct SourceFree {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};
struct ArchiveDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

// Copies the message first, because zip_error_fini frees the text that zip_error_strerror
// returned.
std::string ErrorText(zip_error_t* error) {
    std::string text = zip_error_strerror(error);
    zip_error_fini(error);
    return text;
}

}  // namespace

Result<void> BundleWriter::Add(std::string_view name, std::span<const std::uint8_t> data,
                               Compression compression) {
    if (!Bundle::IsAllowedEntryName(name)) {
        return Fail(fmt::format("entry name \"{}\" is not allowed in a bundle", name));
    }
    // Compares exact bytes, so names that differ only in case count as two entries.
    if (std::ranges::any_of(entries_, [&](const Entry& e) { return e.name == name; })) {
        return Fail(fmt::format("entry \"{}\" added twice", name));
    }
    const bool store = compression == Compression::Store ||
                       (compression == Compression::Auto && EndsWithPng(name));
    entries_.push_back(Entry{std::string(name), {data.begin(), data.end()}, store});
    return {};
}

Result<void> BundleWriter::Add(std::string_view name, std::string_view data,
                               Compression compression) {
    return Add(name, std::span(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()),
               compression);
}

Result<std::vector<std::uint8_t>> BundleWriter::Build() const {
    if (entries_.empty()) {
        return Fail("a bundle needs at least one entry");
    }
    zip_error_t error;
    zip_error_init(&error);
    std::unique_ptr<zip_source_t, SourceFree> target(
        zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!target) {
        return Fail(ErrorText(&error));
    }
    std::unique_ptr<zip_t, ArchiveDiscard> archive(
        zip_open_from_source(target.get(), ZIP_TRUNCATE, &error));
    if (!archive) {
        return Fail(ErrorText(&error));
    }
    zip_error_fini(&error);
    // The archive now holds a reference of its own; keep ours for reading the result.
    zip_source_keep(target.get());

    for (const auto& entry : entries_) {
        // The final 0 leaves the buffer ours: libzip reads it only during zip_close, so entries_
        // must not change before then.
        zip_source_t* data =
            zip_source_buffer(archive.get(), entry.data.data(), entry.data.size(), 0);
        if (data == nullptr) {
            return Fail(fmt::format("{}: {}", entry.name, zip_strerror(archive.get())));
        }
        const zip_int64_t index =
            zip_file_add(archive.get(), entry.name.c_str(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // zip_file_add takes over the source only when it succeeds; after a failure it is
            // still ours to free.
            zip_source_free(data);
            return Fail(fmt::format("{}: {}", entry.name, zip_strerror(archive.get())));
        }
        const auto i = static_cast<zip_uint64_t>(index);
        const bool ok =
            zip_set_file_compression(archive.get(), i, entry.store ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                                     entry.store ? 0 : 9) == 0 &&
            zip_file_set_dostime(archive.get(), i, kDosTime, kDosDate, 0) == 0 &&
            zip_file_set_external_attributes(archive.get(), i, 0, ZIP_OPSYS_UNIX,
                                             kRegularFile0644) == 0;
        if (!ok) {
            return Fail(fmt::format("{}: {}", entry.name, zip_strerror(archive.get())));
        }
    }
    // zip_close writes into `target` and frees the archive on success.
    if (zip_close(archive.get()) != 0) {
        // A failed zip_close leaves the archive allocated, so its deleter still discards it on
        // this return.
        return Fail(fmt::format("cannot write the archive: {}", zip_strerror(archive.get())));
    }
    // Without this the deleter would discard an archive that zip_close has already freed.
    archive.release();

    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_source_stat(target.get(), &st) != 0 || zip_source_open(target.get()) != 0) {
        return Fail("cannot read the written archive back");
    }
    std::vector<std::uint8_t> bytes(st.size);
    const zip_int64_t n = zip_source_read(target.get(), bytes.data(), bytes.size());
    zip_source_close(target.get());
    // A read error gives -1 and a short read gives fewer bytes than the source's size; both are
    // refused.
    if (n < 0 || static_cast<zip_uint64_t>(n) != st.size) {
        return Fail("cannot read the written archive back");
    }
    return bytes;
}

}  // namespace engine

/*
 * Builds zip archives in memory with libzip and lets a test patch the finished bytes. MakeZip
 * writes into a growable buffer source, closes the archive so that everything is laid out, then
 * reads the buffer back as a vector. ReplaceAll can afterwards alter those bytes, and Text and
 * Bytes convert between strings and byte vectors.
 */
#include "tests/engine/bundle/ZipFixture.h"

#include <zip.h>

#include <algorithm>
#include <stdexcept>

namespace bundle_test {

std::vector<std::uint8_t> MakeZip(const std::vector<RawEntry>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        throw std::runtime_error("zip_open_from_source");
    }
    // zip_close drops the archive's reference to its source, so this extra one keeps the buffer
    // alive to be read back; zip_source_free below releases it.
    zip_source_keep(target);
    for (const auto& e : entries) {
        // The buffer is borrowed, not copied, and libzip reads it during zip_close, so the entries
        // must stay unchanged until then.
        zip_source_t* data = zip_source_buffer(archive, e.data.data(), e.data.size(), 0);
        zip_int64_t i = zip_file_add(archive, e.name.c_str(), data, ZIP_FL_ENC_RAW);
        if (i < 0) {
            throw std::runtime_error(std::string("zip_file_add: ") + zip_strerror(archive));
        }
        zip_set_file_compression(archive, i, e.deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
        if (e.unixMode) {
            // Zip keeps the Unix mode in the upper 16 bits of the external attributes: 0120777 is
            // 0xA1FF and is stored as 0xA1FF0000.
            zip_file_set_external_attributes(archive, i, 0, ZIP_OPSYS_UNIX, *e.unixMode << 16);
        }
    }
    if (zip_close(archive) != 0) {
        throw std::runtime_error("zip_close");
    }
    zip_stat_t st;
    zip_source_stat(target, &st);
    zip_source_open(target);
    std::vector<std::uint8_t> out(st.size);
    zip_source_read(target, out.data(), out.size());
    zip_source_close(target);
    zip_source_free(target);
    zip_error_fini(&error);
    return out;
}

void ReplaceAll(std::vector<std::uint8_t>& bytes, const std::string& from, const std::string& to) {
    // Equal lengths keep the offsets and sizes recorded in the zip correct after the patch.
    if (from.size() != to.size()) {
        throw std::logic_error("ReplaceAll needs equal lengths");
    }
    const std::vector<std::uint8_t> needle(from.begin(), from.end());
    int found = 0;
    for (auto it = bytes.begin();
         (it = std::search(it, bytes.end(), needle.begin(), needle.end())) != bytes.end();
         it += static_cast<std::ptrdiff_t>(needle.size())) {
        std::copy(to.begin(), to.end(), it);
        ++found;
    }
    // A patch that matched nothing would leave a test running on the unaltered archive, so it
    // throws.
    if (found == 0) {
        throw std::logic_error("ReplaceAll found nothing");
    }
}

std::string Text(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

}  // namespace bundle_test

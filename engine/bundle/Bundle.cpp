/*
 * Opens zip archives from a path or from memory, refuses those whose entries break the name, kind,
 * compression or size rules, and serves entry contents by name. The openers end in FromArchive,
 * which builds the entry table; in-memory data passes through OpenShared, which ties the buffer's
 * owner to the bundle. Openers that take a manifest compare the file with it before parsing.
 * LoadAsset and LoadText unpack a copy through ReadEntry, while StoredBytes returns a view into
 * the buffer. The zip handle reads from that buffer, so it must be closed before the buffer goes.
 */
#include "engine/bundle/Bundle.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "engine/bundle/Sha256.h"
#include "engine/core/Log.h"
#include "engine/core/UniqueFd.h"

namespace engine {
namespace {

constexpr std::size_t kMaxNameBytes = 255;

// Names travel into log lines; hostile ones must not break or flood them.
std::string Printable(std::string_view name) {
    std::string out;
    // Works on bytes, so a multi-byte UTF-8 character becomes one '?' per byte. A 130-byte name
    // yields 120 characters and "...".
    for (char c : name.substr(0, 120)) {
        out.push_back(c >= 0x20 && c < 0x7f ? c : '?');
    }
    if (name.size() > 120) {
        out += "...";
    }
    return out;
}

std::string ZipError(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // The text belongs to the error object, so it is copied before zip_error_fini releases it.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

bool IsRegularEntry(zip_t* archive, zip_uint64_t index) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &opsys, &attributes) != 0) {
        return false;
    }
    if (opsys == ZIP_OPSYS_UNIX) {
        // Unix writers keep the file mode in the upper 16 bits: 0x81A40000 gives 0100644, a
        // regular file, while 0xA1FF0000 gives 0120777, a symlink, which is refused.
        const mode_t mode = attributes >> 16;
        // Mode 0 is what some writers leave: nothing claims a special file then.
        return mode == 0 || S_ISREG(mode);
    }
    if (opsys == ZIP_OPSYS_DOS) {
        constexpr zip_uint32_t kDosDirectory = 0x10;
        return (attributes & kDosDirectory) == 0;
    }
    // Other systems' attribute words cannot be read for file kind, so they are refused.
    return false;
}

std::string DigestMismatch(const std::string& digest, const Manifest& manifest) {
    return fmt::format("SHA-256 {} but the manifest says {}", digest, manifest.sha256);
}

// Reads a whole file, hashing it while it streams in when `hash` is given, refusing it as
// soon as it cannot be the manifest's bundle.
Result<std::vector<std::uint8_t>> ReadSized(const std::filesystem::path& path,
                                            const Manifest& manifest, const Bundle::Limits& limits,
                                            Sha256* hash) {
    // Checked before anything else because the buffer below is allocated from the manifest's size,
    // not from bytes actually received.
    if (manifest.size > limits.maxArchiveBytes) {
        return Fail(fmt::format("manifest size {} is over the limit of {}", manifest.size,
                                limits.maxArchiveBytes));
    }
    // Non-blocking so that a FIFO planted in place of a bundle is refused, not waited on.
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0) {
        return Fail(fmt::format("cannot open: {}", std::strerror(errno)));
    }
    struct stat st {};
    // fstat looks at the descriptor already open, so the check applies to the very file that is
    // read even if the path is replaced meanwhile.
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        return Fail("not a regular file");
    }
    if (static_cast<std::uint64_t>(st.st_size) != manifest.size) {
        return Fail(fmt::format("size {} but the manifest says {}", st.st_size, manifest.size));
    }
    std::vector<std::uint8_t> bytes(manifest.size);
    std::size_t done = 0;
    constexpr std::size_t kChunk = 256 * 1024;
    while (done < bytes.size()) {
        // A 600 KiB file is read in steps of at most 256, 256 and 88 KiB, each hashed right after
        // it arrives. Short reads just add more rounds.
        const std::size_t want = std::min(kChunk, bytes.size() - done);
        ssize_t n = ::read(fd.Get(), bytes.data() + done, want);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return Fail(fmt::format("cannot read: {}", std::strerror(errno)));
        }
        // The file was cut after fstat reported its size.
        if (n == 0) {
            return Fail(fmt::format("file ended after {} of {} bytes", done, bytes.size()));
        }
        if (hash) {
            hash->Update(std::span(bytes.data() + done, static_cast<std::size_t>(n)));
        }
        done += static_cast<std::size_t>(n);
    }
    // The buffer is full, so one more read must report end of file; this catches data appended
    // after the fstat.
    std::uint8_t extra = 0;
    if (::read(fd.Get(), &extra, 1) != 0) {
        return Fail("file grew while being read");
    }
    return bytes;
}

Result<std::vector<std::uint8_t>> ReadMatching(const std::filesystem::path& path,
                                               const Manifest& manifest,
                                               const Bundle::Limits& limits) {
    Sha256 hash;
    auto bytes = ReadSized(path, manifest, limits, &hash);
    if (!bytes) {
        return bytes;
    }
    // A plain string comparison: the manifest's digest has to match FinishHex's output character
    // for character.
    if (const std::string digest = hash.FinishHex(); digest != manifest.sha256) {
        return Fail(DigestMismatch(digest, manifest));
    }
    return bytes;
}

}  // namespace

void Bundle::ZipCloser::operator()(zip* archive) const {
    // zip_discard closes the archive without writing anything back, which suits handles opened
    // read-only.
    zip_discard(archive);
}

// Moving keep_ hands over ownership without moving the data, so bytes_ stays valid in the new
// object. Moving a span merely copies it, so exchange is what empties the source's view and keeps
// it from pointing at a buffer it no longer owns.
Bundle::Bundle(Bundle&& other) noexcept
    : keep_(std::move(other.keep_)),
      bytes_(std::exchange(other.bytes_, {})),
      archive_(std::move(other.archive_)),
      order_(std::move(other.order_)),
      entries_(std::move(other.entries_)),
      totalBytes_(std::exchange(other.totalBytes_, 0)) {}

Bundle& Bundle::operator=(Bundle&& other) noexcept {
    if (this != &other) {
        archive_.reset();  // before the bytes it may read from
        keep_ = std::move(other.keep_);
        bytes_ = std::exchange(other.bytes_, {});
        archive_ = std::move(other.archive_);
        order_ = std::move(other.order_);
        entries_ = std::move(other.entries_);
        totalBytes_ = std::exchange(other.totalBytes_, 0);
    }
    return *this;
}

Bundle::~Bundle() = default;

// Checks the name one '/'-separated part at a time: "img/a.png" gives "img" and "a.png" and
// passes, while "img//a.png" gives an empty part and "../a.png" a "..", both refused. The part
// after the last slash is checked as well before the name is accepted.
bool Bundle::IsAllowedEntryName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameBytes) {
        return false;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t slash = name.find('/', start);
        const std::string_view part = name.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") {
            return false;  // also a leading '/', a trailing '/' and "//"
        }
        // The accepted set leaves out backslashes, colons, spaces, control and non-ASCII bytes, so
        // names that pass can go into messages without Printable.
        for (char c : part) {
            const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                            (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
            if (!ok) {
                return false;
            }
        }
        if (slash == std::string_view::npos) {
            return true;
        }
        start = slash + 1;
    }
}

namespace {

// Reads `width` little-endian bytes, at most 4, starting with the highest: 50 4b 05 06 becomes
// 0x06054b50. The caller must already have made sure that at + width lies inside the span.
std::uint32_t Le(std::span<const std::uint8_t> b, std::size_t at, int width) {
    std::uint32_t v = 0;
    for (int i = width - 1; i >= 0; --i) {
        v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    }
    return v;
}

// Where each entry's data begins in a plain (not zip64) archive's bytes, in central
// directory order, which is libzip's index order; none where anything does not add up.
// libzip has checked the archive already; this only locates, and bounds every read.
std::vector<std::optional<std::uint64_t>> DataOffsets(std::span<const std::uint8_t> b,
                                                      std::size_t count) {
    std::vector<std::optional<std::uint64_t>> out(count);
    constexpr std::size_t kEnd = 22, kCentral = 46, kLocal = 30;
    if (b.size() < kEnd) {
        return out;
    }
    std::optional<std::size_t> end;
    // The end record may be followed by a comment of up to 65535 bytes, which limits how far back
    // it can start. For 100000 bytes the search covers positions 99978 down to 34443.
    const std::size_t lowest = b.size() - kEnd > 0xffff ? b.size() - kEnd - 0xffff : 0;
    // The test comes before the decrement, so the first position tried is size - 22 and the last
    // is `lowest`, with no unsigned wrap when that is 0.
    for (std::size_t at = b.size() - kEnd + 1; at-- > lowest;) {
        // The signature could also occur inside the comment, so the record's own comment length
        // must lead exactly to the end of the data.
        if (Le(b, at, 4) == 0x06054b50 && at + kEnd + Le(b, at + 20, 2) == b.size()) {
            end = at;
            break;
        }
    }
    // Offsets are paired with libzip's entries by index alone, so a differing count makes the
    // whole table unusable.
    if (!end || Le(b, *end + 10, 2) != count) {
        return out;
    }
    std::size_t at = Le(b, *end + 16, 4);
    for (std::size_t i = 0; i < count; ++i) {
        if (at + kCentral > *end || Le(b, at, 4) != 0x02014b50) {
            // Entries located so far keep their offsets; the rest stay empty.
            return out;
        }
        const std::size_t nameLength = Le(b, at + 28, 2);
        // Each central record is 46 fixed bytes plus name, extra field and comment: a 9-byte name
        // with neither of the others puts the next record at at + 55.
        const std::size_t next = at + kCentral + nameLength + Le(b, at + 30, 2) + Le(b, at + 32, 2);
        const std::uint32_t size = Le(b, at + 20, 4);
        const std::size_t local = Le(b, at + 42, 4);
        if (next > *end) {
            return out;
        }
        // Only uncompressed entries (method 0) can be used in place. A size of 0xffffffff is the
        // zip64 marker rather than a length, and the local header has to carry the same name as
        // the central record.
        if (Le(b, at + 10, 2) == 0 && size != 0xffffffffu && local + kLocal <= b.size() &&
            Le(b, local, 4) == 0x04034b50 && Le(b, local + 26, 2) == nameLength &&
            local + kLocal + nameLength <= b.size() &&
            std::equal(b.begin() + static_cast<std::ptrdiff_t>(at + kCentral),
                       b.begin() + static_cast<std::ptrdiff_t>(at + kCentral + nameLength),
                       b.begin() + static_cast<std::ptrdiff_t>(local + kLocal))) {
            // The extra field's length is taken from the local header because it may differ from
            // the central one. A header at 0 with a 9-byte name and 4 extra bytes puts the data at
            // 30 + 9 + 4 = 43.
            const std::uint64_t data = local + kLocal + nameLength + Le(b, local + 28, 2);
            if (data + size <= *end) {
                out[i] = data;
            }
        }
        at = next;
    }
    return out;
}

}  // namespace

Result<Bundle> Bundle::FromArchive(std::unique_ptr<zip, ZipCloser> archive,
                                   std::shared_ptr<const void> keep,
                                   std::span<const std::uint8_t> bytes, const Limits& limits) {
    // A borrowed pointer: `archive` stays the owner until the end, so each early return also
    // closes the handle.
    zip_t* za = archive.get();
    const zip_int64_t count = zip_get_num_entries(za, 0);
    if (count <= 0) {
        return Fail("the archive holds no entries");
    }
    // Settled before the loop and before DataOffsets sizes its result by the count.
    if (static_cast<std::uint64_t>(count) > limits.maxEntries) {
        return Fail(fmt::format("{} entries, over the limit of {}", count, limits.maxEntries));
    }
    const auto offsets = DataOffsets(bytes, static_cast<std::size_t>(count));
    Bundle bundle;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        // The raw flag skips libzip's character-set conversion, so the name check sees the bytes
        // as stored.
        const char* raw = zip_get_name(za, i, ZIP_FL_ENC_RAW);
        if (raw == nullptr) {
            return Fail(fmt::format("entry {} has no readable name", i));
        }
        const std::string name(raw);
        if (!IsAllowedEntryName(name)) {
            return Fail(fmt::format("entry name \"{}\" is not allowed", Printable(name)));
        }
        if (!IsRegularEntry(za, i)) {
            return Fail(fmt::format("entry \"{}\" is not a regular file", name));
        }
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(za, i, ZIP_FL_ENC_RAW, &st) != 0) {
            return Fail(fmt::format("entry \"{}\": {}", name, zip_strerror(za)));
        }
        // libzip marks in `valid` which fields it filled in; the checks below depend on these
        // four.
        constexpr zip_uint64_t kNeeded =
            ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
        if ((st.valid & kNeeded) != kNeeded) {
            return Fail(fmt::format("entry \"{}\" does not declare its sizes", name));
        }
        if (st.encryption_method != ZIP_EM_NONE) {
            return Fail(fmt::format("entry \"{}\" is encrypted", name));
        }
        if (st.comp_method == ZIP_CM_STORE) {
            if (st.comp_size != st.size) {
                return Fail(fmt::format("stored entry \"{}\" declares {} bytes but holds {}", name,
                                        st.size, st.comp_size));
            }
        } else if (st.comp_method == ZIP_CM_DEFLATE) {
            // Integer division with >=: with a limit of 100, 1000 bytes growing to 99999 give 99
            // and pass, while 100000 give 100 and are refused. The zero test comes first to avoid
            // dividing by zero, and an empty entry skips the ratio altogether.
            if (st.size > 0 && (st.comp_size == 0 || st.size / st.comp_size >= limits.maxRatio)) {
                return Fail(fmt::format("entry \"{}\" expands {} bytes to {}, over the ratio of {}",
                                        name, st.comp_size, st.size, limits.maxRatio));
            }
        } else {
            return Fail(
                fmt::format("entry \"{}\" uses compression method {}", name, st.comp_method));
        }
        if (st.size > limits.maxEntryBytes) {
            return Fail(fmt::format("entry \"{}\" is {} bytes, over the limit of {}", name, st.size,
                                    limits.maxEntryBytes));
        }
        // Each size has already passed maxEntryBytes and the sum is tested every round, so the
        // total never runs past its limit by more than one entry.
        bundle.totalBytes_ += st.size;
        if (bundle.totalBytes_ > limits.maxTotalBytes) {
            return Fail(fmt::format("entries add up to more than {} bytes", limits.maxTotalBytes));
        }
        std::optional<std::uint64_t> storedAt;
        // An archive opened from a path comes with no bytes, so its offsets are all empty and no
        // entry gets a storedAt.
        if (st.comp_method == ZIP_CM_STORE && offsets[i] && *offsets[i] + st.size <= bytes.size()) {
            storedAt = offsets[i];
        }
        // emplace does not overwrite, so a repeated name shows up as a failed insertion instead of
        // one entry hiding another.
        if (!bundle.entries_.emplace(name, Entry{i, st.size, storedAt}).second) {
            return Fail(fmt::format("entry name \"{}\" appears twice", name));
        }
        bundle.order_.push_back(name);
    }
    // The buffer's owner, the view and the handle are handed over only after the last entry has
    // passed.
    bundle.keep_ = std::move(keep);
    bundle.bytes_ = bytes;
    bundle.archive_ = std::move(archive);
    return bundle;
}

namespace {

// Runs an opener and writes the error line in one place. FromArchive, ReadSized and OpenShared
// therefore only return their errors; logging there as well would report a failure twice.
template <typename OpenFn>
Result<Bundle> Logged(const char* where, const std::string& what, OpenFn&& open) {
    auto bundle = open();
    if (!bundle) {
        Log::Error("[Bundle::{}] {}: {}", where, what, bundle.error().message);
    }
    return bundle;
}

}  // namespace

Result<Bundle> Bundle::Open(const std::filesystem::path& path, Limits limits) {
    return Logged("Open", path.string(), [&]() -> Result<Bundle> {
        std::error_code ec;
        // The size limit is applied before libzip starts parsing.
        const auto size = std::filesystem::file_size(path, ec);
        if (ec) {
            return Fail(ec.message());
        }
        if (size > limits.maxArchiveBytes) {
            return Fail(
                fmt::format("{} bytes, over the limit of {}", size, limits.maxArchiveBytes));
        }
        int code = 0;
        std::unique_ptr<zip, ZipCloser> archive(
            zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
        if (!archive) {
            return Fail(ZipError(code));
        }
        // There is no buffer on this route: libzip reads from the file, and StoredBytes has
        // nothing to return for such a bundle.
        return FromArchive(std::move(archive), nullptr, {}, limits);
    });
}

Result<Bundle> Bundle::OpenBytes(std::vector<std::uint8_t> bytes, const Limits& limits) {
    // Shared ownership on the heap keeps the data at one address however often the bundle is
    // moved. The view is taken before `owned` is given away.
    auto owned = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
    const std::span<const std::uint8_t> view(*owned);
    return OpenShared(std::move(owned), view, limits);
}

Result<Bundle> Bundle::OpenShared(std::shared_ptr<const void> keep,
                                  std::span<const std::uint8_t> bytes, const Limits& limits) {
    if (bytes.empty()) {
        return Fail("no data");
    }
    if (bytes.size() > limits.maxArchiveBytes) {
        return Fail(
            fmt::format("{} bytes, over the limit of {}", bytes.size(), limits.maxArchiveBytes));
    }
    zip_error_t error;
    zip_error_init(&error);
    // Copies the message out before releasing the error object it belongs to.
    auto failWith = [&error]() {
        std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        return Fail(std::move(text));
    };
    // The 0 tells libzip not to free the buffer; `keep` holds it for as long as the bundle needs
    // it.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source == nullptr) {
        return failWith();
    }
    std::unique_ptr<zip, ZipCloser> archive(
        zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        // Only a successful open takes over the source, so after a failure it still has to be
        // freed here.
        zip_source_free(source);
        return failWith();
    }
    zip_error_fini(&error);
    return FromArchive(std::move(archive), std::move(keep), bytes, limits);
}

Result<Bundle> Bundle::Open(std::vector<std::uint8_t> bytes, Limits limits) {
    // The length is noted now because the lambda moves the vector away before Logged may need the
    // text.
    const std::string what = fmt::format("{} bytes in memory", bytes.size());
    return Logged("Open", what, [&] { return OpenBytes(std::move(bytes), limits); });
}

Result<Bundle> Bundle::Open(std::shared_ptr<const std::string> bytes, Limits limits) {
    const std::string what = fmt::format("{} bytes in memory", bytes ? bytes->size() : 0);
    return Logged("Open", what, [&]() -> Result<Bundle> {
        if (!bytes) {
            return Fail("no data");
        }
        const std::span<const std::uint8_t> view(
            reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
        // Only the shared pointer is moved; the string stays where it is, so the view remains
        // valid.
        return OpenShared(std::move(bytes), view, limits);
    });
}

Result<Bundle> Bundle::OpenVerified(const std::filesystem::path& path, const Manifest& manifest,
                                    Limits limits) {
    return Logged("OpenVerified", path.string(), [&]() -> Result<Bundle> {
        // The file is read once and the archive is opened from those same bytes, so a later change
        // to the file can't separate what was hashed from what is parsed.
        auto bytes = ReadMatching(path, manifest, limits);
        if (!bytes) {
            return std::unexpected(bytes.error());
        }
        return OpenBytes(std::move(*bytes), limits);
    });
}

Result<Bundle> Bundle::OpenSized(const std::filesystem::path& path, const Manifest& manifest,
                                 Limits limits) {
    return Logged("OpenSized", path.string(), [&]() -> Result<Bundle> {
        // Without a hash only the size is compared. The bytes stay in memory, so VerifyAgainst can
        // check the digest later.
        auto bytes = ReadSized(path, manifest, limits, nullptr);
        if (!bytes) {
            return std::unexpected(bytes.error());
        }
        return OpenBytes(std::move(*bytes), limits);
    });
}

Result<void> Bundle::VerifyAgainst(const Manifest& manifest) const {
    // bytes_ is empty for a bundle opened from a path without a manifest, so such a bundle fails
    // here against any nonzero size.
    if (bytes_.size() != manifest.size) {
        return Fail(fmt::format("size {} but the manifest says {}", bytes_.size(), manifest.size));
    }
    Sha256 hash;
    hash.Update(bytes_);
    if (const std::string digest = hash.FinishHex(); digest != manifest.sha256) {
        return Fail(DigestMismatch(digest, manifest));
    }
    return {};
}

Result<void> Bundle::VerifyFiles(const std::filesystem::path& bundlePath,
                                 const std::filesystem::path& manifestPath, Limits limits) {
    std::error_code ec;
    if (!std::filesystem::exists(bundlePath, ec) || !std::filesystem::exists(manifestPath, ec)) {
        // Not cached yet is the ordinary case, not an error.
        Log::Info("[Bundle::VerifyFiles] {}: bundle or manifest absent", bundlePath.string());
        return Fail("bundle or manifest absent");
    }
    // Goes through the full open, entry checks included, then drops the bundle; the caller learns
    // only whether it succeeded.
    auto bundle = Logged("VerifyFiles", bundlePath.string(), [&]() -> Result<Bundle> {
        auto manifest = Manifest::ReadFile(manifestPath);
        if (!manifest) {
            return std::unexpected(manifest.error());
        }
        auto bytes = ReadMatching(bundlePath, *manifest, limits);
        if (!bytes) {
            return std::unexpected(bytes.error());
        }
        return OpenBytes(std::move(*bytes), limits);
    });
    if (!bundle) {
        return std::unexpected(bundle.error());
    }
    return {};
}

// `out` must have room for entry.size bytes. On failure it may be partly filled, and both callers
// then discard their buffer.
Result<void> Bundle::ReadEntry(const Entry& entry, std::string_view name, std::uint8_t* out) const {
    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(archive_.get(), entry.index, 0));
    if (!file) {
        return Fail(fmt::format("cannot open \"{}\": {}", name, zip_strerror(archive_.get())));
    }
    std::uint64_t done = 0;
    // zip_fread may return less than asked, so the loop goes on from `done`. An empty entry skips
    // it and goes straight to the end check.
    while (done < entry.size) {
        const zip_int64_t n = zip_fread(file.get(), out + done, entry.size - done);
        if (n < 0) {
            return Fail(fmt::format("cannot read \"{}\": {}", name, zip_file_strerror(file.get())));
        }
        if (n == 0) {
            return Fail(fmt::format("\"{}\" ended after {} of {} bytes", name, done, entry.size));
        }
        done += static_cast<std::uint64_t>(n);
    }
    // Past the declared size there must be nothing; reaching the end also checks the CRC.
    std::uint8_t extra = 0;
    const zip_int64_t n = zip_fread(file.get(), &extra, 1);
    if (n > 0) {
        return Fail(fmt::format("\"{}\" holds more than its declared {} bytes", name, entry.size));
    }
    if (n < 0) {
        return Fail(fmt::format("cannot read \"{}\": {}", name, zip_file_strerror(file.get())));
    }
    return {};
}

Result<std::vector<std::uint8_t>> Bundle::LoadAsset(std::string_view name) const {
    auto it = entries_.find(name);
    // The archive test covers a bundle that was moved from, whose handle is null.
    if (it == entries_.end() || !archive_) {
        Log::Error("[Bundle::LoadAsset] no asset \"{}\"", Printable(name));
        return Fail(fmt::format("no asset \"{}\"", Printable(name)));
    }
    std::vector<std::uint8_t> data(it->second.size);
    if (auto read = ReadEntry(it->second, it->first, data.data()); !read) {
        Log::Error("[Bundle::LoadAsset] {}", read.error().message);
        return std::unexpected(read.error());
    }
    return data;
}

std::optional<std::span<const std::uint8_t>> Bundle::StoredBytes(std::string_view name) const {
    auto it = entries_.find(name);
    if (it == entries_.end() || !it->second.storedAt || bytes_.empty()) {
        return std::nullopt;
    }
    // Nothing is copied or unpacked, so the span is valid only while something still owns the
    // buffer, and ReadEntry's CRC check plays no part on this route.
    return bytes_.subspan(*it->second.storedAt, it->second.size);
}

Result<std::string> Bundle::LoadText(std::string_view name) const {
    auto it = entries_.find(name);
    if (it == entries_.end() || !archive_) {
        Log::Error("[Bundle::LoadText] no asset \"{}\"", Printable(name));
        return Fail(fmt::format("no asset \"{}\"", Printable(name)));
    }
    // Sized up front so that ReadEntry can write straight into the string; the text is returned
    // byte for byte, with no encoding check.
    std::string text(it->second.size, '\0');
    auto* out = reinterpret_cast<std::uint8_t*>(text.data());
    if (auto read = ReadEntry(it->second, it->first, out); !read) {
        Log::Error("[Bundle::LoadText] {}", read.error().message);
        return std::unexpected(read.error());
    }
    return text;
}

bool Bundle::HasAsset(std::string_view name) const {
    return entries_.contains(name);
}

std::uint64_t Bundle::AssetSize(std::string_view name) const {
    auto it = entries_.find(name);
    // A missing entry and an empty one both give 0; HasAsset tells them apart.
    return it == entries_.end() ? 0 : it->second.size;
}

std::vector<std::string> Bundle::AssetNames() const {
    // A copy, in the archive's index order.
    return order_;
}

}  // namespace engine

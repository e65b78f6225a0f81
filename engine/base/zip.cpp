/*
 * Unpacks a ZIP archive held in memory into a map from path to content, using libzip. `read_zip`
 * walks the index, charges each file's stated size against a shared budget and only then lets
 * `unpack` allocate and read it; `extract_zip` writes the finished map to disk, so a damaged
 * archive leaves no files behind.
 */
#include "engine/base/zip.h"

#include <zip.h>

#include <algorithm>
#include <memory>

#include "engine/base/files.h"
#include "engine/base/log.h"

namespace engine {
namespace {

constexpr zip_uint64_t max_unpacked_bytes = 256 << 20;

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

Archive open_archive(ByteView bytes) {
    // The 0 leaves the buffer with the caller, so `bytes` must outlive the archive.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr);
    Archive archive(source ? zip_open_from_source(source, ZIP_RDONLY, nullptr) : nullptr, zip_discard);
    // An opened archive owns its source; after a failure it is still ours to free.
    if (!archive) zip_source_free(source);
    return archive;
}

std::optional<Bytes> unpack(zip_t& archive, const zip_stat_t& entry) {
    const std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(&archive, entry.index, 0),
                                                                  zip_fclose);
    if (!file) return std::nullopt;
    Bytes bytes(entry.size);
    if (zip_fread(file.get(), bytes.data(), bytes.size()) != static_cast<zip_int64_t>(entry.size)) return std::nullopt;
    // The checksum is compared only on reading past the end.
    char beyond = 0;
    if (zip_fread(file.get(), &beyond, 1) != 0) return std::nullopt;
    return bytes;
}

std::nullopt_t refuse(std::string_view reason) {
    log_error("cannot read the ZIP archive: {}", reason);
    return std::nullopt;
}

}  // namespace

std::optional<std::map<std::string, Bytes>> read_zip(ByteView bytes) {
    const Archive archive = open_archive(bytes);
    if (!archive) return refuse("it is not one");

    std::map<std::string, Bytes> files;
    zip_uint64_t room = max_unpacked_bytes;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive.get(), 0); ++i) {
        zip_stat_t entry;
        if (zip_stat_index(archive.get(), i, 0, &entry) != 0) return refuse("its index is damaged");
        const std::string path = entry.name;
        if (path.ends_with('/')) continue;
        if (!is_safe_relative_path(path)) {
            log_error("skipping the ZIP entry '{}': not a safe path", path);
            continue;
        }
        // Compared before subtracting, so the unsigned `room` cannot wrap. After a file of 200
        // MiB, 56 MiB are left and one of 100 MiB is refused.
        if (entry.size > room) return refuse("it unpacks to too much");
        room -= entry.size;
        auto content = unpack(*archive, entry);
        if (!content) return refuse(path + " is damaged");
        files[path] = std::move(*content);
    }
    return files;
}

bool extract_zip(const std::string& archive_path, const std::string& folder) {
    const auto archive = read_bytes(archive_path);
    const auto files = archive ? read_zip(*archive) : refuse(archive_path + " is missing");
    // Stops at the first write that fails; files written before it stay.
    return files && std::ranges::all_of(
                        *files, [&](const auto& file) { return write_file(folder + "/" + file.first, file.second); });
}

}  // namespace engine

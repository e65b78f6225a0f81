/*
 * Reads, writes, lists and moves files, and settles where the program's data and content lie. The
 * data folder follows from the program's name until `use_data_folder` chooses another. A write
 * fills a temporary file, flushes it and renames it onto its target, so that a reader meets either
 * the old content or the new. Both readers share one loop with a size limit, and the listings
 * share one sorted walk that leaves out unfinished files.
 */
#include "engine/base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "engine/base/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

/// Begins the name of a file that is still being written, and names the data folder's place for such files.
constexpr std::string_view unfinished = ".unfinished";

// Owns a file descriptor and closes it at the end of the scope. A negative number, from an open
// that failed, is held but not closed.
class Descriptor {
public:
    explicit Descriptor(int number) : number_(number) {}
    Descriptor(const Descriptor&) = delete;
    ~Descriptor() {
        if (number_ >= 0) close(number_);
    }
    operator int() const { return number_; }

private:
    int number_;
};

std::string last_error() { return std::generic_category().message(errno); }

std::string& app_name() {
    static std::string name = "app";
    return name;
}

std::string usual_data_folder() {
    const char* data_home = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored, as the XDG specification asks.
    if (data_home && *data_home == '/') return fmt::format("{}/{}", data_home, app_name());
    const char* home = std::getenv("HOME");
    return fmt::format("{}/.local/share/{}", home ? home : ".", app_name());
}

std::string& chosen_data_folder() {
    static std::string folder = usual_data_folder();
    return folder;
}

std::string staging_folder() { return fmt::format("{}/{}", data_folder(), unfinished); }

// A bare "notes.txt" has an empty parent, which becomes "." so that it can be opened or made like
// any folder.
std::string parent_of(const std::string& path) {
    const fs::path parent = fs::path(path).parent_path();
    return parent.empty() ? "." : parent.string();
}

/// Makes a rename in this folder survive a power cut.
void flush_folder(const std::string& folder) {
    const Descriptor directory(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory >= 0) fsync(directory);
}

bool write_all(int file, ByteView bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        // `write` may take fewer bytes than asked, so the loop goes on with the rest. A call that
        // a signal interrupted is simply tried again.
        if (written > 0) bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return true;
}

/// On failure `errno` says why.
bool write_by_way_of(const std::string& staging, const std::string& path, ByteView bytes) {
    if (!make_folder(staging)) return false;
    // `mkostemp` replaces the X's in this string, so it holds the real name for the rename or the
    // unlink afterwards.
    std::string temporary = fmt::format("{}/{}-XXXXXX", staging, unfinished);
    const Descriptor file(mkostemp(temporary.data(), O_CLOEXEC));
    if (file < 0) return false;
    // The flush must come before the rename: otherwise a power cut could leave the final name on a
    // file whose content never reached the disk.
    if (write_all(file, bytes) && fsync(file) == 0 && rename(temporary.c_str(), path.c_str()) == 0) return true;

    // `unlink` may overwrite `errno`, which the caller reports.
    const int cause = errno;
    unlink(temporary.c_str());
    errno = cause;
    return false;
}

/// What a killed run left behind. A recent file may be another process's work in hand.
void remove_abandoned_files() {
    std::error_code error;
    const auto long_ago = fs::file_time_type::clock::now() - std::chrono::minutes(10);
    // With an error code in place of exceptions, a missing staging folder gives the end iterator
    // and the loop does nothing.
    for (fs::directory_iterator entry(staging_folder(), error); entry != end(entry); entry.increment(error)) {
        if (entry->last_write_time(error) < long_ago) fs::remove(entry->path(), error);
    }
}

template <class Buffer>
std::optional<Buffer> read_whole(const std::string& path, std::size_t largest) {
    // Without O_NONBLOCK, a FIFO in a file's place would wait for a writer that never comes.
    const Descriptor file(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file < 0) {
        // A file that is not there is an ordinary answer, so it gives nothing without a log line.
        if (errno != ENOENT && errno != ENOTDIR) log_error("Cannot read {}: {}", path, last_error());
        return std::nullopt;
    }
    struct stat status;
    // Asks about the open descriptor and not the path, so the answer holds for the very file that
    // is read below, even if the path is replaced meanwhile.
    if (fstat(file, &status) != 0 || !S_ISREG(status.st_mode)) {
        log_error("Not reading {}: it is not a regular file", path);
        return std::nullopt;
    }
    if (static_cast<std::uintmax_t>(status.st_size) > largest) {
        log_error("Not reading {}: its {} bytes are more than such a file can hold", path, status.st_size);
        return std::nullopt;
    }

    Buffer content;
    content.reserve(status.st_size);
    for (char chunk[65536];;) {
        const ssize_t count = read(file, chunk, sizeof chunk);
        // Only a count of 0 is the end of the file. The size from `fstat` merely reserves room, as
        // the file may change while it is read.
        if (count == 0) return content;
        if (count < 0 && errno != EINTR) {
            log_error("Cannot read {}: {}", path, last_error());
            return std::nullopt;
        }
        if (count > 0) content.insert(content.end(), chunk, chunk + count);
        // It grows while it is read.
        if (content.size() > largest) {
            log_error("Not reading {}: it grows beyond {} bytes", path, largest);
            return std::nullopt;
        }
    }
}

bool is_file(fs::file_type type) { return type == fs::file_type::regular; }

// Lists what `wanted` accepts, by type after following symbolic links. Names are relative to
// `folder`, so a recursive walk gives "a/b.txt". A folder that cannot be opened gives an empty
// list.
template <class Iterator>
std::vector<std::string> list(const std::string& folder, bool (*wanted)(fs::file_type)) {
    std::vector<std::string> names;
    std::error_code error;
    for (Iterator entry(folder, error); entry != end(entry); entry.increment(error)) {
        if (!wanted(entry->status(error).type()) || entry->path().filename().string().starts_with(unfinished)) continue;
        names.push_back(entry->path().lexically_relative(folder).string());
    }
    // Directory order is unspecified; sorting makes the result repeatable.
    std::ranges::sort(names);
    return names;
}

}  // namespace

void name_folders_for(std::string_view app) {
    app_name() = app;
    // This drops an earlier choice of `use_data_folder`, so the name has to be given first.
    chosen_data_folder() = usual_data_folder();
}

const std::string& program_name() { return app_name(); }

const std::string& data_folder() { return chosen_data_folder(); }

std::optional<std::string> use_data_folder(std::string folder) {
    std::error_code error;
    folder = fs::absolute(folder, error).lexically_normal().string();
    // "/srv/app/" becomes "/srv/app", because `write_file` adds its own slash when it compares
    // paths. The root "/" is left as it is.
    if (folder.size() > 1 && folder.ends_with('/')) folder.pop_back();
    // The choice stands even if the check below fails and a message is returned.
    chosen_data_folder() = folder;

    if (!make_folder(folder) || access(folder.c_str(), W_OK | X_OK) != 0) return last_error();
    remove_abandoned_files();
    return std::nullopt;
}

const std::string& content_folder() {
    static const std::string folder = [] {
        std::error_code error;
        // Climbs from the executable towards the root: for /opt/app/bin/run it tries /opt/app/bin,
        // then /opt/app. The root itself has no relative part and ends the loop, as does the empty
        // path of a failed `read_symlink`.
        for (fs::path at = fs::read_symlink("/proc/self/exe", error); at.has_relative_path();) {
            at = at.parent_path();
            if (fs::exists(at / "content/project.yaml", error)) return (at / "content").string();
        }
        // Relative to the working directory, when no folder above the executable has the project
        // file.
        return std::string("content");
    }();
    return folder;
}

std::string content_path(std::string_view relative) { return fmt::format("{}/{}", content_folder(), relative); }

bool write_file(const std::string& path, ByteView bytes) {
    const std::string folder = parent_of(path);
    // The added slash keeps "/srv/app2/x" from counting as inside "/srv/app".
    const bool is_data = path.starts_with(data_folder() + '/');
    // A rename cannot cross file systems, so a file outside the data folder is staged right beside
    // its target.
    if (!make_folder(folder) || !write_by_way_of(is_data ? staging_folder() : folder, path, bytes)) {
        log_error("Cannot write {}: {}", path, last_error());
        return false;
    }
    flush_folder(folder);
    return true;
}

bool write_file(const std::string& path, std::string_view text) { return write_file(path, bytes_of(text)); }

std::optional<Bytes> read_bytes(const std::string& path, std::size_t largest) {
    return read_whole<Bytes>(path, largest);
}
std::optional<std::string> read_text(const std::string& path, std::size_t largest) {
    return read_whole<std::string>(path, largest);
}

bool file_exists(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

bool folder_exists(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

bool make_folder(const std::string& path) {
    if (folder_exists(path)) return true;
    const std::string parent = parent_of(path);
    // Makes the missing parents first, from the top down. A path that is its own parent, such as
    // "/", stops the recursion.
    if (path.empty() || parent == path || !make_folder(parent)) return false;
    // Another thread or process may make the folder between the check and `mkdir`; that counts as
    // success if it really is a folder. New folders are open to their owner alone.
    return mkdir(path.c_str(), 0700) == 0 || (errno == EEXIST && folder_exists(path));
}

bool remove_path(const std::string& path) {
    std::error_code error;
    fs::remove_all(path, error);
    // Removing a path that does not exist is no error, so it gives true.
    return !error;
}

bool move_path(const std::string& from, const std::string& to) {
    // `rename` replaces an existing file at `to`, and fails if the two paths are on different file
    // systems.
    if (!make_folder(parent_of(to)) || rename(from.c_str(), to.c_str()) != 0) return false;
    flush_folder(parent_of(to));
    return true;
}

std::vector<std::string> list_files(const std::string& folder) { return list<fs::directory_iterator>(folder, is_file); }

std::vector<std::string> list_folders(const std::string& folder) {
    return list<fs::directory_iterator>(folder, [](fs::file_type type) { return type == fs::file_type::directory; });
}

std::vector<std::string> list_files_and_strays(const std::string& folder) {
    // Takes in whatever is not a folder, such as sockets, FIFOs and links whose target is gone.
    return list<fs::directory_iterator>(folder, [](fs::file_type type) { return type != fs::file_type::directory; });
}

std::vector<std::string> list_files_recursively(const std::string& folder) {
    return list<fs::recursive_directory_iterator>(folder, is_file);
}

bool is_safe_name(std::string_view name) {
    // The parameter is unsigned so that bytes of UTF-8 text above 0x7f do not turn negative and
    // count as control characters.
    const auto is_forbidden = [](unsigned char c) { return c < 0x20 || c == 0x7f || c == '/' || c == '\\'; };
    // The length is in bytes, not characters. Names with the unfinished prefix are refused because
    // the listings would hide them.
    return !name.empty() && name.size() <= 200 && name != "." && name != ".." && !name.starts_with(unfinished) &&
           std::ranges::none_of(name, is_forbidden);
}

bool is_safe_relative_path(std::string_view path) {
    // Checks the path piece by piece. A leading, doubled or trailing slash leaves an empty piece,
    // so "/a", "a//b" and "a/" are refused, and so is "a/../b" for its "..".
    for (std::size_t slash; (slash = path.find('/')) != path.npos; path.remove_prefix(slash + 1)) {
        if (!is_safe_name(path.substr(0, slash))) return false;
    }
    return is_safe_name(path);
}

TemporaryFolder::TemporaryFolder() : path_((fs::temp_directory_path() / (app_name() + "-XXXXXX")).string()) {
    // `mkdtemp` writes the name it chose over the X's in `path_`, so the member then holds the
    // real folder.
    if (!mkdtemp(path_.data())) throw std::system_error(errno, std::generic_category(), "no temporary folder");
}

}  // namespace engine

#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/bytes.h"

/// Paths are UTF-8 texts. Nothing here throws, and any thread may call it.
namespace engine {

/// Names the program's own folders: the data folder `$XDG_DATA_HOME/NAME` and the temporary folders "NAME-XXXXXX".
/// Until it is called they are named "app". Call it first in `main`, before other threads start.
void name_folders_for(std::string_view app);
/// The name that `name_folders_for` gave, or "app" before it.
const std::string& program_name();

/// Where everything stored lives: `$XDG_DATA_HOME/NAME` unless set. No trailing slash.
const std::string& data_folder();
/// Call before other threads start. Creates the folder; gives the reason when it cannot be written to.
[[nodiscard]] std::optional<std::string> use_data_folder(std::string folder);

/// The game's own files, found from the program's location.
const std::string& content_folder();
std::string content_path(std::string_view relative);

/// The one way to store a file: all of it or none, on the disk when this returns, and readable by this user only.
/// Missing folders are made. The unfinished file never shows in the target's folder. A failure is logged.
[[nodiscard]] bool write_file(const std::string& path, ByteView bytes);
[[nodiscard]] bool write_file(const std::string& path, std::string_view text);

/// More than any file of the app's own or of the data folder holds.
inline constexpr std::size_t largest_file = 64 << 20;
/// The whole of a regular file. A missing one gives nothing; so does, with a log line, one that cannot be read, is not
/// a regular file (a folder, a FIFO, a device or a link to one), or holds more than `largest` bytes.
std::optional<Bytes> read_bytes(const std::string& path, std::size_t largest = largest_file);
std::optional<std::string> read_text(const std::string& path, std::size_t largest = largest_file);

bool file_exists(const std::string& path);
bool folder_exists(const std::string& path);
/// With its parents, for this user only. True when it exists afterwards.
bool make_folder(const std::string& path);
/// A file, or a folder with all that it holds. True when it is gone afterwards.
bool remove_path(const std::string& path);
/// Replaces a file that is in the way.
bool move_path(const std::string& from, const std::string& to);
/// Bare names, sorted; none for a missing folder.
std::vector<std::string> list_files(const std::string& folder);
std::vector<std::string> list_folders(const std::string& folder);
/// The files, and whatever else stands in a file's place: pipes, devices, sockets, and links that lead to one or to
/// nothing.
std::vector<std::string> list_files_and_strays(const std::string& folder);
/// Paths relative to `folder`, sorted.
std::vector<std::string> list_files_recursively(const std::string& folder);

/// Whether a text from outside may become one component of a path: not empty, not "." or "..", at most 200 bytes,
/// and without separators or control characters.
bool is_safe_name(std::string_view name);
/// Safe names joined by "/".
bool is_safe_relative_path(std::string_view path);

/// A new folder under the system's temporary folder, removed with this object.
class TemporaryFolder {
public:
    /// Throws when it cannot be made.
    TemporaryFolder();
    /// Takes over the removal of an existing one.
    explicit TemporaryFolder(std::string path) : path_(std::move(path)) {}
    ~TemporaryFolder() { remove_path(path_); }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace engine

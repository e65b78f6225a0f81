#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/bytes.h"

/// Whole files and folders. What the file system refuses is thrown as a FileError, unless said otherwise.
namespace zun {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Each "//" becomes "/", once, from left to right.
std::string CleanPath(std::string_view s);
/// A path under the content folder, with "Assets" in place of that folder; any other path as it is.
std::string MakeRelativePath(std::string_view s);

bool FileExists(std::string_view path);
/// When it was last written, in local time, as 100 ns ticks since 1 January of the year 1; 0 for a missing file.
std::int64_t GetFileTime(std::string_view path);

/// Creates a folder and its parents. False when it was there already.
bool TouchPath(std::string_view path);
/// A missing file is no error.
void RemoveFile(std::string_view fname);
/// With all that it holds. False when there is no such folder.
bool RemoveFolder(std::string_view path);

/// Overwrites `dest`. A failure gives false and, unless `silent`, a log line.
bool CopyFile(const std::string& src, const std::string& dest, bool silent = false);
/// False when `src` is not a folder.
bool CopyFolder(const std::string& src, const std::string& dest);
/// Copies what `source` holds into `target`, overwriting. A `target` inside `source` is not copied into itself.
void CopyAll(const std::string& source, const std::string& target);

/// Appends to `dest` the files whose names match `flt`: patterns with "*" and "?", joined by ";". A file is listed
/// once for each pattern that it matches. Paths that contain `excluding` are left out, unless it is empty.
std::vector<std::string> CollectFiles(std::vector<std::string> dest, const std::string& from_path, std::string_view flt,
                                      bool recursive = false, std::string_view excluding = "");
/// Appends to `dest` every folder below `from_path`, each before those inside it. Without `fullpath`, `from_path` is
/// cut out of their paths.
std::vector<std::string> CollectFolders(std::vector<std::string> dest, const std::string& from_path,
                                        std::string_view excluding = "", bool fullpath = true);

/// Empty when the file cannot be read. A missing one is created when asked for, and logged otherwise.
std::string LoadText(std::string_view fname, bool create_if_missed = false);
/// As LoadText without creating, for a caller that tells an empty file from one that cannot be read.
std::optional<std::string> try_load_text(std::string_view fname);
/// Nothing for an empty name or a missing file.
std::optional<engine::Bytes> LoadBinary(std::string_view fname);

/// False for an empty name.
bool SaveText(const std::string& fname, std::string_view v, bool create_path = false);
/// Replaces the file in one step. Its folder must exist, unless `create_path`.
void save_bytes(const std::string& fname, engine::ByteView bytes, bool create_path);

}  // namespace zun

#include "morlinx/core/files/files.h"

#include <fmt/core.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <ctime>
#include <filesystem>
#include <ranges>

#include "engine/base/files.h"
#include "morlinx/core/log.h"
#include "morlinx/core/text/string_extensions.h"

namespace zun {
namespace {

using StringExtensions::replaced;

std::string joined(const std::string& folder, const std::string& name) {
    return folder.ends_with('/') ? folder + name : folder + '/' + name;
}

void require_folder(const std::string& path) {
    if (!engine::folder_exists(path)) throw FileError(fmt::format("there is no folder {}", path));
}

engine::Bytes read_or_throw(const std::string& path) {
    auto bytes = engine::read_bytes(path);
    if (!bytes) throw FileError(fmt::format("cannot read {}", path));
    return std::move(*bytes);
}

void remove_or_throw(const std::string& path) {
    if (!engine::remove_path(path)) throw FileError(fmt::format("cannot remove {}", path));
}

bool is_excluded(std::string_view path, std::string_view excluding) {
    return !excluding.empty() && path.find(excluding) != path.npos;
}

/// Only "*" and "?" are wild.
bool matches(const std::string& name, std::string_view pattern) {
    return fnmatch(replaced(pattern, "[", "[[]").c_str(), name.c_str(), FNM_NOESCAPE) == 0;
}

bool same_place(const std::string& a, const std::string& b) {
    std::error_code missing;
    return std::filesystem::equivalent(a, b, missing);
}

/// One folder of a tree that is about to be copied, by its path below the tree's root.
struct Listing {
    std::string folder;
    std::vector<std::string> files;
};

void list_tree(const std::string& root, const std::string& below, const std::string& skipped,
               std::vector<Listing>& tree) {
    const std::string folder = root + below;
    if (same_place(folder, skipped)) return;
    tree.push_back({below, engine::list_files(folder)});
    for (const std::string& name : engine::list_folders(folder)) list_tree(root, below + '/' + name, skipped, tree);
}

/// A text file may begin with a byte order mark, which is no part of its text.
std::optional<std::string> read_text_file(const std::string& path) {
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    auto text = engine::read_text(StringExtensions::CleanPath(path));
    if (text && text->starts_with(byte_order_mark)) text->erase(0, byte_order_mark.size());
    return text;
}

}  // namespace

std::string CleanPath(std::string_view s) { return replaced(s, "//", "/"); }

std::string MakeRelativePath(std::string_view s) {
    const std::string& content = engine::content_folder();
    return s.starts_with(content) ? fmt::format("Assets{}", s.substr(content.size())) : std::string(s);
}

bool FileExists(std::string_view path) { return engine::file_exists(CleanPath(path)); }

std::int64_t GetFileTime(std::string_view path) {
    constexpr std::int64_t seconds_before_1970 = 62'135'596'800;
    struct stat status;
    std::tm local;
    if (stat(CleanPath(path).c_str(), &status) != 0 || !localtime_r(&status.st_mtim.tv_sec, &local)) return 0;
    return (seconds_before_1970 + status.st_mtim.tv_sec + local.tm_gmtoff) * 10'000'000 + status.st_mtim.tv_nsec / 100;
}

bool TouchPath(std::string_view path) {
    const std::string folder = CleanPath(path);
    if (engine::folder_exists(folder)) return false;
    if (!engine::make_folder(folder)) throw FileError(fmt::format("cannot create the folder {}", folder));
    return true;
}

void RemoveFile(std::string_view fname) {
    const std::string file = CleanPath(fname);
    if (engine::folder_exists(file)) throw FileError(fmt::format("{} is a folder, not a file", file));
    remove_or_throw(file);
}

bool RemoveFolder(std::string_view path) {
    const std::string folder = CleanPath(path);
    if (!engine::folder_exists(folder)) return false;
    remove_or_throw(folder);
    return true;
}

bool CopyFile(const std::string& src, const std::string& dest, bool silent) {
    try {
        save_bytes(dest, read_or_throw(src), false);
        return true;
    } catch (const FileError& error) {
        if (!silent) Log::Dbg(fmt::format("CopyFile() exception: {}", error.what()));
        return false;
    }
}

bool CopyFolder(const std::string& src, const std::string& dest) {
    if (!engine::folder_exists(src)) return false;
    CopyAll(src, dest);
    return true;
}

void CopyAll(const std::string& source, const std::string& target) {
    require_folder(source);
    // Listed before anything is written, so that the copies are never found and copied in their turn.
    std::vector<Listing> tree;
    list_tree(source, "", target, tree);
    for (const auto& [folder, files] : tree) {
        TouchPath(target + folder);
        for (const std::string& name : files) {
            save_bytes(joined(target + folder, name), read_or_throw(joined(source + folder, name)), false);
        }
    }
}

std::vector<std::string> CollectFiles(std::vector<std::string> dest, const std::string& from_path, std::string_view flt,
                                      bool recursive, std::string_view excluding) {
    require_folder(from_path);
    const std::vector<std::string> names = engine::list_files(from_path);
    for (const auto pattern : flt | std::views::split(';')) {
        for (const std::string& name : names) {
            const std::string path = joined(from_path, name);
            if (matches(name, {pattern.begin(), pattern.end()}) && !is_excluded(path, excluding)) dest.push_back(path);
        }
    }
    if (!recursive) return dest;
    for (const std::string& name : engine::list_folders(from_path)) {
        const std::string path = joined(from_path, name);
        if (!is_excluded(path, excluding)) dest = CollectFiles(std::move(dest), path, flt, true, excluding);
    }
    return dest;
}

std::vector<std::string> CollectFolders(std::vector<std::string> dest, const std::string& from_path,
                                        std::string_view excluding, bool fullpath) {
    require_folder(from_path);
    const std::size_t first_new = dest.size();
    for (const std::string& name : engine::list_folders(from_path)) {
        const std::string path = joined(from_path, name);
        if (is_excluded(path, excluding)) continue;
        dest.push_back(path);
        dest = CollectFolders(std::move(dest), path, excluding, true);
    }
    if (!fullpath) {
        for (std::string& path : std::span(dest).subspan(first_new)) path = replaced(path, from_path, "");
    }
    return dest;
}

std::optional<std::string> try_load_text(std::string_view fname) {
    if (fname.empty()) return std::nullopt;
    const std::string file = CleanPath(fname);
    auto text = read_text_file(file);
    if (!text || text->empty()) Log::Dbg("!!CANT FIND " + file);
    return text;
}

std::string LoadText(std::string_view fname, bool create_if_missed) {
    if (fname.empty() || !create_if_missed) return try_load_text(fname).value_or("");
    const std::string file = CleanPath(fname);
    const auto text = read_text_file(file);
    if (!text && !engine::file_exists(file)) SaveText(file, "", true);
    return text.value_or("");
}

std::optional<engine::Bytes> LoadBinary(std::string_view fname) {
    const std::string file = CleanPath(fname);
    if (!engine::file_exists(file)) return std::nullopt;
    Log::Dbg("LOAD BINARY " + file);
    return read_or_throw(file);
}

bool SaveText(const std::string& fname, std::string_view v, bool create_path) {
    if (fname.empty()) return false;
    Log::Dbg("SAVE TEXT " + fname);
    save_bytes(fname, engine::bytes_of(v), create_path);
    return true;
}

void save_bytes(const std::string& fname, engine::ByteView bytes, bool create_path) {
    const std::filesystem::path file = std::filesystem::absolute(fname);
    if (!create_path) require_folder(file.parent_path());
    if (!engine::write_file(file, bytes)) throw FileError(fmt::format("cannot write {}", fname));
}

}  // namespace zun

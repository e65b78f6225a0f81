#pragma once

#include <string>
#include <string_view>

/// The device's gallery: on a desktop, a folder for each album.
namespace engine {

enum class AlbumPermission { Denied, Granted };

/// Where this world's albums lie; "Pictures" in the data folder at first.
void use_pictures_folder(std::string folder);
std::string pictures_folder();
/// The one that the user's desktop names, or else ~/Pictures.
std::string users_pictures_folder();

/// Copies the file into the album. "{0}" in `name` becomes the lowest number that no file there has yet.
AlbumPermission save_video_to_album(const std::string& path, const std::string& album, const std::string& name);

}  // namespace engine

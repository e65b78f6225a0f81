#pragma once

#include <functional>
#include <string>
#include <vector>

/// Records that stay on the device.
namespace vexo {

/// One child's profile. The empty record stands for nobody.
struct Local_User_Data {
    std::string guid;
    std::string name;
    std::string pin;
    std::string avatar_guid;
    bool left_handed = false;

    /// The avatar and the hand take no part.
    bool operator==(const Local_User_Data& other) const {
        return guid == other.guid && name == other.name && pin == other.pin;
    }
    std::size_t GetHashCode() const { return std::hash<std::string>{}(guid + '\n' + name + '\n' + pin); }
};

struct Board_Family {
    std::string board_id;
    std::string family_id;
};

struct Boards_Families_Index_List {
    std::vector<Board_Family> boards_families;
};

/// On the disk while one family's files move to another, so that a move which was cut short can be completed.
struct Family_Move {
    std::string from, to;
};

struct Local_Gallery_Element {
    std::string name;  ///< The base name: the date, "_" and the object's identifier.
    std::string date;
};

/// Three lists of one length.
struct Challenges_Reactions {
    std::vector<std::string> tokens;
    std::vector<std::string> contents;
    std::vector<int> emojis;
};

}  // namespace vexo

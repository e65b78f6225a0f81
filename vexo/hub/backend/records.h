#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// What the hub exchanges with the backend and the consent service, and keeps in its files: the login, the profiles and
/// the avatars here, a child's game data in game_records.h. The field names are the JSON keys, in order: see json.h. An
/// empty text stands for one that is absent.
namespace vexo {

struct REST_Success {
    bool success = false;
};

/// The body of a failed call.
struct REST_Bad_Response {
    int statusCode = 0;  ///< 401 means an expired session, whatever the HTTP status.
    std::string message, error;

    std::string ToString() const;
};

// The board's login.

struct REST_Connect {
    struct Game {
        std::string name, version, gamecurrency;
    };
    struct Board {
        std::string boardHuid, fwVersion, hwVersion;
        int batteryLevel = 0;
        bool isPowerSupplyPlugged = false;
        std::string model, sn, sig, MacAddress, nickname;
    };
    struct Device {
        std::string deviceUid, model, name, type;
    };

    Game game;
    Board board;
    Device device;
};

struct REST_Connection_Result {
    int expiresIn = 0;
    std::string token, familytoken;
    bool loginok = false;
    std::string parentEmail;
};

struct REST_Board_Status {
    bool known = false;
    bool confirmed = false;
};
using Server_Board_Status = REST_Board_Status;

// Profiles and avatars.

struct REST_User_Data {
    std::string playertoken, avatartoken, nickname;
    std::string password;  ///< The profile's pin.
    bool isLeftHanded = false;

    /// Without the pin.
    std::string ToString() const;
};

struct REST_Users_List {
    std::vector<REST_User_Data> users;
};

struct REST_User_Registration {
    std::string nickname;
};

struct REST_User_Avatar {
    std::string playertoken, avatartoken;
};

struct REST_User_Handedness {
    std::string playertoken;
    bool isLeftHanded = false;
};

struct REST_Avatar {
    std::string avatartoken, name;
    std::string sha1;  ///< Of the image, in either case.
    std::string url;

    std::string ToString() const;
};

struct REST_Avatars_List {
    std::vector<REST_Avatar> avatars;
};

// The consent service.

struct REST_Auth_Response {
    std::string token_type, access_token;
    int expires_in = 0;
};

struct REST_Register_Device {
    std::string parentEmail, country;
    std::vector<std::string> permissions;
};

struct REST_Registration_Result {
    int id = -1;
};

struct REST_Query_Permissions {
    bool nuboDashboard = false;
};

struct KWS_JSON {
    int device_id = -1;
};

// Forms that the backend defines and no call sends.

struct REST_Get_Save_Date {
    std::string guid;
};
struct REST_Get_Save_Game {
    std::string guid, date;
};
struct REST_New_Gallery_Element {
    std::string guid, name, date;
};
struct REST_Get_Challenges {
    std::string guid;
};
struct REST_Get_Board_Status {
    std::string signature;
};
struct REST_User_Dto {
    std::string email, name, surname;
};
struct REST_Player_Dto {
    std::string nickname, playertoken;
};
struct REST_Game_Dto {
    std::string version, name;
};
struct REST_Create_Challenge_BETA {
    std::string message;
    std::vector<std::string> labels, values;
    bool isencourage = false;
    bool isaccomplished = false;
    REST_User_Dto fromuser;
    REST_Player_Dto toplayer;
    REST_Game_Dto game;
};

}  // namespace vexo

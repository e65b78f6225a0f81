#pragma once

#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace vexo {

/// The key/value store in which an achievement persists.
class ISaveData {
public:
    virtual ~ISaveData() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual int GetInt(const std::string& key) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual std::string GetString(const std::string& key) const = 0;
    virtual void Save() = 0;
};

/// Something to reach in the game. A challenge is one that counts only while a parent has assigned it.
class Achievement {
public:
    int uid = 0;
    int Reward = 0;
    std::string Name;         ///< A keyed text.
    std::string Description;  ///< A keyed text.
    bool isChallange = false;
    bool isActive = true;
    std::string guid;  ///< The backend's token of the assignment.
    std::shared_ptr<engine::Sprite> icon;
    bool hasProgressBar = false;

    virtual ~Achievement() = default;

    virtual bool isCompleted() const { return completed; }
    virtual bool isRedeemed() const { return redeemed; }
    virtual float GetProgress() const = 0;
    /// Stops observing the game.
    virtual void DisposeListeners() = 0;
    /// Clears the progress.
    virtual void Reset() = 0;
    virtual void SetRedeemed();
    /// Loads the stored state. A subclass extends it to observe the game.
    virtual void SetupListeners();
    virtual void Deactivate();
    /// Starts it afresh under this assignment.
    virtual void Activate(std::string Guid);
    virtual ISaveData& SaveData() = 0;

    void LoadIsActive();

protected:
    // Each value lies under "ach_<uid>_<key>". Loading one that is missing stores the default.
    bool LoadBool(const std::string& key, bool fallback) { return LoadInt(key, fallback) != 0; }
    int LoadInt(const std::string& key, int fallback);
    std::string LoadString(const std::string& key, const std::string& fallback);
    void SaveBool(const std::string& key, bool value) { SaveInt(key, value); }
    void SaveInt(const std::string& key, int value) { SaveData().SetInt(stored_key(key), value); }
    void SaveString(const std::string& key, const std::string& value) { SaveData().SetString(stored_key(key), value); }

    bool completed = false;
    bool redeemed = false;

private:
    std::string stored_key(const std::string& key) const { return "ach_" + std::to_string(uid) + "_" + key; }
};

}  // namespace vexo

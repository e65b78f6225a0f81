#pragma once

#include <string>
#include <vector>

#include "engine/video/video_player.h"

namespace game {

/// Pages through a list of videos on one player. Pages cannot be turned while a file is loading.
class TutorialVideos : public engine::Component {
public:
    std::vector<std::string> videoNames;  ///< Under content/.
    engine::Ref<engine::VideoPlayer> mediaPlayer;
    engine::Ref<engine::Object> videoCanvas;  ///< Shown only once there is a picture.

    static void describe(engine::Describe<TutorialVideos>& type);

    int NumVideos() const { return static_cast<int>(videoNames.size()); }

    void StartVideos();
    /// The new page, or -1 once the last one has been passed.
    int NextVideo();
    /// The new page. The first one starts again.
    int PrevoiusVideo();
    /// With `firstOpen`, only names the current file to the player.
    void SetupMediaPlayer(bool firstOpen);
    void PlayCurrent();
    engine::Routine TryActivateVideo();

private:
    void on_disable() override;
    bool can_turn() const;

    int currentVideo = -1;  ///< `NumVideos` once the last one has been passed.
    bool videoActive = false;
};

}  // namespace game

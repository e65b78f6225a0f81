#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "ar_texturing/aruco_dictionary.h"
#include "ar_texturing/tracking/camera_calibration.h"
#include "ar_texturing/tracking/unproject.h"
#include "engine/device/camera/camera_source.h"
#include "engine/ui/text.h"

namespace ar {

struct Vision;

inline constexpr std::string_view developer_menu_scene = "MarkerMenu";

/// Half the height that an orthographic camera must see to show all of something on the screen.
float size_to_show(float width, float height);

/// What the tracker and the developers' view share: it shows the camera's image on the quad that is its own object,
/// finds the markers in it, and moves a proxy object to each.
///
/// Its object carries a `CameraSource` and a renderer. The AR camera and the proxies' common parent stand at the
/// world's origin, unturned. Both cameras are given targets of the frame's size, so that their views line up.
class MarkerView : public engine::Component {
public:
    struct PoseData {
        engine::Vec3 pos;
        engine::Quat rot{0, 0, 0, 0};
    };

    ArUcoDictionary dictionaryId = ArUcoDictionary::DICT_4X4_50;
    float markerLength = 0.1f;  ///< A marker's side in the scene; it scales all positions.
    std::vector<engine::Ref<engine::Object>> arGameObjects{4};  ///< The proxies.
    engine::Ref<engine::Camera> arCamera;                       ///< Gets the field of view of the device's camera.
    engine::Ref<engine::Camera> webcam_camera;                  ///< Orthographic; films the quad.
    engine::Ref<engine::Object> quad_ar_camera;  ///< Scaled like the quad. A renderer on it shows what `arCamera` sees.
    engine::Ref<Unproject> unproject;
    bool realtime_unproject = true;  ///< Grabs in every frame that shows a sheet.
    bool applyEstimationPose = true;
    bool enableLowPassFilter = false;  ///< Holds a proxy still until it has moved by more than the next two.
    float positionLowPass = 0.005f;
    float rotationLowPass = 2;  ///< Degrees.
    bool showRejectedCorners = false;
    engine::Ref<engine::ui::Text> debug_text;  ///< Shows the last marker's pose.
    engine::Ref<ArUcoCameraCalibration> arUcoCameraCalibration;

    MarkerView();
    ~MarkerView() override;
    static void describe(engine::Describe<MarkerView>& type);

    /// From the first frame on, even after the camera has been closed.
    bool is_initialized() const { return initialized; }

    /// Sets up the camera matrix and the three cameras.
    void get_camera_values();
    /// Places a proxy by a Rodrigues vector and a translation in OpenCV's frame, where y points down.
    void UpdateARObjectTransform(engine::Vec3 rvec, engine::Vec3 tvec, int object_index);
    void ResetObjectTransform();

    void OnPlayButtonClick() { source_->play(); }
    void OnPauseButtonClick() { source_->pause(); }
    void OnStopButtonClick() { source_->stop(); }
    void OnChangeCameraButtonClick();
    void OnDictionaryIdDropdownValueChanged(int result);
    void OnBackButtonClick();

protected:
    void on_start() override;
    void on_destroy() override;
    virtual void on_camera_initialised();

    bool has_new_frame() const { return source_->playing() && source_->has_new_frame(); }
    /// False, and an error in the log, when the source has no frame.
    bool detect_markers();
    /// With whatever has been drawn into it.
    void show_image();
    /// After a change of what is tracked.
    void start_over();

    /// Orders `ids` from the largest down, the earliest first among equals. `work` is scratch space.
    static void sort_ids(std::span<const int> ids, std::span<int> work, std::span<int> indexes, std::span<int> sorted);
    /// The pose in the AR camera's space. `old` is where the dead band is centred, and becomes the pose.
    engine::Mat4 pose_matrix(engine::Vec3 rvec, engine::Vec3 tvec, PoseData& old) const;
    static void set_local_pose(engine::Object& object, const engine::Mat4& matrix);
    /// Lays the plane through these proxies, and has it rendered.
    void grab_between(std::span<const int, 4> proxies);

    std::unique_ptr<Vision> vision_;  ///< Null while the camera is closed.

private:
    static constexpr float front_camera_fps = 15;

    void on_camera_disposed();
    void choose_camera_matrix();
    void make_targets();

    engine::Ref<engine::CameraSource> source_;
    std::shared_ptr<engine::Texture> texture;
    std::vector<PoseData> oldPoseDatas;
    std::vector<engine::Mat4> ARMs;
    float rearCameraRequestedFPS = 0;
    bool initialized = false;
};

}  // namespace ar

// What data and scripts may set, read and call on the hub and its parts.

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/render/sprite.h"
#include "engine/scene/describe.h"
#include "engine/ui/controls/button.h"
#include "sdk/components/nubo_info.h"
#include "vexo/hub/nubo.h"
#include "vexo/hub/store/ar_object.h"

namespace vexo {

void AR_Object::describe(engine::Describe<AR_Object>& type) {
    type.field("object_identifier", &AR_Object::object_identifier);
    type.field("turntable_prefab", &AR_Object::turntable_prefab);
    type.field("ar_capturing_preview_prefab", &AR_Object::ar_capturing_preview_prefab);
    type.field("markers_quadruple", &AR_Object::markers_quadruple);
    type.field("overlay_mask", &AR_Object::overlay_mask);
    type.field("default_texture", &AR_Object::default_texture);
}

void KWS::describe(engine::Describe<KWS>& type) {
    type.field("appId", &KWS::appId);
    type.field("clientId", &KWS::clientId);
}

void Nubo::describe(engine::Describe<Nubo>& type) {
    type.on_new_world(reset_statics);

    type.field("application_name", &Nubo::application_name);
    type.field("application_version", &Nubo::application_version);
    type.field("currency_name", &Nubo::currency_name);
    type.field("compression", &Nubo::compression);
    type.field("rest_server_address", &Nubo::rest_server_address);
    type.field("stall_seconds", &Nubo::stall_seconds);
    type.field("sync_deadline_seconds", &Nubo::sync_deadline_seconds);
    type.field("version_check_url", &Nubo::version_check_url);
    type.field("ios_store_url", &Nubo::ios_store_url);
    type.field("android_store_url", &Nubo::android_store_url);
    type.field("force_offline", &Nubo::force_offline);
    type.field("onboarding_active", &Nubo::onboarding_active);
    type.field("sync_gallery_elements_enabled", &Nubo::sync_gallery_elements_enabled);
    type.field("ar_objects", &Nubo::ar_objects);
    type.field("default_avatar_texture", &Nubo::default_avatar_texture);
    type.field("kws", &Nubo::kws).not_copied();

    type.field("dlv_info", &Nubo::dlv_info);
    type.field("translator", &Nubo::translator);
    type.field("nuboAudio", &Nubo::nuboAudio);
    type.field("analytics_go", &Nubo::analytics_go);
    type.field("tab", &Nubo::tab);
    type.field("galleryBtn", &Nubo::galleryBtn);
    type.field("animator", &Nubo::animator);
    type.field("hide_popup_animation_state_name", &Nubo::hide_popup_animation_state_name);
    type.field("show_popup_animation_state_name", &Nubo::show_popup_animation_state_name);

    type.field("on_music_enabled", &Nubo::on_music_enabled);
    type.field("on_music_disabled", &Nubo::on_music_disabled);
    type.field("on_sfx_enabled", &Nubo::on_sfx_enabled);
    type.field("on_sfx_disabled", &Nubo::on_sfx_disabled);
    type.field("on_user_changed", &Nubo::on_user_changed);
    type.field("on_user_pre_log_out", &Nubo::on_user_pre_log_out);
    type.field("on_upload_completion_test", &Nubo::on_upload_completion_test);
    type.field("left_handed_toggle", &Nubo::left_handed_toggle);

    type.property("UserLoggedIn", &Nubo::UserLoggedIn);
    type.property("logged_user_guid", &Nubo::logged_user_guid);
    type.property("logged_user_name", &Nubo::logged_user_name);
    type.property("logged_user_avatar_guid", &Nubo::logged_user_avatar_guid);
    type.property("family_id", &Nubo::family_id);
    type.property("board_id", &Nubo::board_id);
    type.property("music_on", &Nubo::music_on);
    type.property("sfx_on", &Nubo::sfx_on);
    type.property("currentLang", &Nubo::currentLang);
    type.property("tab_is_on", &Nubo::tab_is_on);
    type.property("version_checking", &Nubo::version_checking);
    type.property("permissionDenied", &Nubo::permissionDenied);
    type.property("handed", &Nubo::get_handed);
    type.property("has_permission", [](const Nubo& hub) { return hub.kws.has_permission(); });
    type.property("user_count", [](const Nubo& hub) { return hub._users.size(); });
    type.property("isInGame", [] { return isInGame; });
    type.property("connectionError", [] { return connectionError; });
    type.property("server_reachable", [] { return server_reachable; });

    type.method("enable_music", &Nubo::enable_music);
    type.method("enable_sfx", &Nubo::enable_sfx);
    type.method("hide_tab", &Nubo::hide_tab);
    type.method("show_tab", &Nubo::show_tab);
    type.method("check_version", &Nubo::check_version);
    type.method("debug_battery", &Nubo::debug_battery);
    type.method("FORCE_SIG", &Nubo::FORCE_SIG);
    type.method("sync_TEST", &Nubo::sync_TEST);
    type.method("test_read_save", &Nubo::test_read_save);
    type.method("test_store_save_game", &Nubo::test_store_save_game);
    type.method("complete_challenge", &Nubo::complete_challenge);
    type.method("complete_challenge_0", &Nubo::complete_challenge_0);
    type.method("complete_challenge_1", &Nubo::complete_challenge_1);
    type.method("complete_challenge_2", &Nubo::complete_challenge_2);
    type.method("debug_duplicate_gallery_elements", &Nubo::debug_duplicate_gallery_elements);
    type.method("kws_ask_email_resend_debug", &Nubo::kws_ask_email_resend_debug);
}
ENGINE_TYPE(Nubo);

}  // namespace vexo

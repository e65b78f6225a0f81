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

// Names what the scene fills in for each object; `ar_saved_count` is left out and starts at 0.
// Apart from `object_identifier` the members are inherited, and a pointer such as
// `&AR_Object::overlay_mask` has the base `AR_Object_Data` as its class, which `field` has to
// accept for the derived type.
void AR_Object::describe(engine::Describe<AR_Object>& type) {
    type.field("object_identifier", &AR_Object::object_identifier);
    type.field("turntable_prefab", &AR_Object::turntable_prefab);
    type.field("ar_capturing_preview_prefab", &AR_Object::ar_capturing_preview_prefab);
    type.field("markers_quadruple", &AR_Object::markers_quadruple);
    type.field("overlay_mask", &AR_Object::overlay_mask);
    type.field("default_texture", &AR_Object::default_texture);
}

// Offers the two ids to data. The static address and protocol are not among them:
// `Nubo::reset_statics` sets those in code.
void KWS::describe(engine::Describe<KWS>& type) {
    type.field("appId", &KWS::appId);
    type.field("clientId", &KWS::clientId);
}

void Nubo::describe(engine::Describe<Nubo>& type) {
    // Static members outlive a hub, so without this a flag such as `isInGame` would carry its
    // value from one world into the next.
    type.on_new_world(reset_statics);

    // Each part's members go by the names that the hub has always given them.
    type.field("application_name", &Nubo::fields_, &HubFields::application_name);
    // The middle argument picks the part and the last one the member inside it, so
    // `application_version` on the hub lands in `fields_.application_version`. The text is what
    // data and scripts refer to: a C++ member can be renamed freely as long as its text here stays
    // the same.
    type.field("application_version", &Nubo::fields_, &HubFields::application_version);
    type.field("currency_name", &Nubo::fields_, &HubFields::currency_name);
    type.field("compression", &Nubo::fields_, &HubFields::compression);
    // This is the address in `HubFields`. `KWS::rest_server_address` is a separate static, which
    // `reset_statics` empties.
    type.field("rest_server_address", &Nubo::fields_, &HubFields::rest_server_address);
    type.field("stall_seconds", &Nubo::fields_, &HubFields::stall_seconds);
    type.field("sync_deadline_seconds", &Nubo::fields_, &HubFields::sync_deadline_seconds);
    type.field("version_check_url", &Nubo::version_check_, &VersionCheck::version_check_url);
    type.field("ios_store_url", &Nubo::version_check_, &VersionCheck::ios_store_url);
    type.field("android_store_url", &Nubo::version_check_, &VersionCheck::android_store_url);
    type.field("force_offline", &Nubo::fields_, &HubFields::force_offline);
    type.field("onboarding_active", &Nubo::fields_, &HubFields::onboarding_active);
    type.field("sync_gallery_elements_enabled", &Nubo::fields_, &HubFields::sync_gallery_elements_enabled);
    type.field("ar_objects", &Nubo::fields_, &HubFields::ar_objects);
    type.field("default_avatar_texture", &Nubo::fields_, &HubFields::default_avatar_texture);
    // Exposed as one nested value, so its ids are found under `kws` and not beside the hub's own
    // names. The part keeps references to the other parts of its own hub, which would be wrong in
    // another hub, so it is left out when a hub is copied.
    type.field("kws", &Nubo::kws_).not_copied();

    type.field("dlv_info", &Nubo::board_, &ConnectedBoard::dlv_info);
    // Typed as the base `ITranslator`, so data can put the game's derived translator here.
    type.field("translator", &Nubo::settings_, &PlayerSettings::translator);
    type.field("nuboAudio", &Nubo::fields_, &HubFields::nuboAudio);
    type.field("analytics_go", &Nubo::fields_, &HubFields::analytics_go);
    type.field("tab", &Nubo::front_end_, &FrontEnd::tab);
    type.field("galleryBtn", &Nubo::front_end_, &FrontEnd::galleryBtn);
    type.field("animator", &Nubo::front_end_, &FrontEnd::animator);
    type.field("hide_popup_animation_state_name", &Nubo::front_end_, &FrontEnd::hide_popup_animation_state_name);
    type.field("show_popup_animation_state_name", &Nubo::front_end_, &FrontEnd::show_popup_animation_state_name);

    // Events are listed as fields, so that data can attach listeners to them. `enable_music` and
    // `enable_sfx` raise one of their pair at every call, even when the setting stays as it was,
    // so a listener must bear repeats; `restore_sound` raises none.
    type.field("on_music_enabled", &Nubo::settings_, &PlayerSettings::on_music_enabled);
    type.field("on_music_disabled", &Nubo::settings_, &PlayerSettings::on_music_disabled);
    type.field("on_sfx_enabled", &Nubo::settings_, &PlayerSettings::on_sfx_enabled);
    type.field("on_sfx_disabled", &Nubo::settings_, &PlayerSettings::on_sfx_disabled);
    type.field("on_user_changed", &Nubo::user_, &LoggedUser::on_user_changed);
    type.field("on_user_pre_log_out", &Nubo::user_, &LoggedUser::on_user_pre_log_out);
    type.field("on_upload_completion_test", &Nubo::fields_, &HubFields::on_upload_completion_test);
    // Carries a value, unlike the sound events: true for the left hand. `Nubo::on_start` chooses
    // the right hand, so listeners attached by then receive false once at start.
    type.field("left_handed_toggle", &Nubo::settings_, &PlayerSettings::left_handed_toggle);

    // Properties are given a reader and no writer, so a script changes this state only through the
    // methods further down. This reader is a static function and needs no hub.
    type.property("UserLoggedIn", &LoggedUser::UserLoggedIn);
    // The getter returns a reference, but a lambda without a declared return type returns a copy.
    // The script's text therefore stays as it was when the child logs out and the record is
    // emptied.
    type.property("logged_user_guid", [](const Nubo& hub) { return hub.user_.logged_user_guid(); });
    type.property("logged_user_name", [](const Nubo& hub) { return hub.user_.logged_user_name(); });
    type.property("logged_user_avatar_guid", [](const Nubo& hub) { return hub.user_.logged_user_avatar_guid(); });
    type.property("family_id", [](const Nubo& hub) { return hub.fields_.family_id; });
    type.property("board_id", [](const Nubo& hub) { return hub.board_.board_id; });
    type.property("music_on", [](const Nubo& hub) { return hub.settings_.get_music_on(); });
    type.property("sfx_on", [](const Nubo& hub) { return hub.settings_.get_sfx_on(); });
    type.property("currentLang", [](const Nubo& hub) { return hub.settings_.get_language(); });
    type.property("tab_is_on", [](const Nubo& hub) { return hub.front_end_.tab_is_on(); });
    type.property("version_checking", [](const Nubo& hub) { return hub.version_check_.version_checking(); });
    type.property("permissionDenied", [](const Nubo& hub) { return hub.fields_.permissionDenied; });
    // An enum value: LEFT is 0 and RIGHT is 1.
    type.property("handed", [](const Nubo& hub) { return hub.settings_.get_handed(); });
    type.property("has_permission", [](const Nubo& hub) { return hub.kws_.has_permission(); });
    // Counted at each read, so it follows the list as profiles come and go.
    type.property("user_count", [](const Nubo& hub) { return hub.fields_._users.size(); });
    // This flag and the two below are static and shared by all hubs, so their readers take no hub.
    type.property("isInGame", [] { return HubFields::isInGame; });
    type.property("connectionError", [] { return HubFields::connectionError; });
    type.property("server_reachable", [] { return HubFields::server_reachable; });

    // Goes through the setter, because changing the flag alone would raise no event and leave the
    // listeners in the old state.
    type.method("enable_music", [](Nubo& hub, bool enable) { hub.settings_.enable_music(enable); });
    type.method("enable_sfx", [](Nubo& hub, bool enable) { hub.settings_.enable_sfx(enable); });
    type.method("hide_tab", [](Nubo& hub) { hub.front_end_.hide_tab(); });
    type.method("show_tab", [](Nubo& hub) { hub.front_end_.show_tab(); });
    type.method("check_version", [](Nubo& hub) { hub.version_check_.check_version(); });
    type.method("debug_battery", [](Nubo& hub) { hub.developer_hooks_.debug_battery(); });
    type.method("FORCE_SIG", [](Nubo& hub) { hub.developer_hooks_.FORCE_SIG(); });
    // Starts the whole start-up synchronisation, not a reduced one. No callback is passed, so the
    // script does not learn how it ended.
    type.method("sync_TEST", [](Nubo& hub) { hub.sync(); });
    type.method("test_read_save", [](Nubo& hub) { hub.developer_hooks_.test_read_save(); });
    type.method("test_store_save_game", [](Nubo& hub) { hub.developer_hooks_.test_store_save_game(); });
    // The script supplies the number here, while the three variants below take none and can be
    // called where no value can be passed.
    type.method("complete_challenge", [](Nubo& hub, int v) { hub.developer_hooks_.complete_challenge(v); });
    type.method("complete_challenge_0", [](Nubo& hub) { hub.developer_hooks_.complete_challenge_0(); });
    type.method("complete_challenge_1", [](Nubo& hub) { hub.developer_hooks_.complete_challenge_1(); });
    type.method("complete_challenge_2", [](Nubo& hub) { hub.developer_hooks_.complete_challenge_2(); });
    type.method("debug_duplicate_gallery_elements",
                [](Nubo& hub, int add_count) { hub.developer_hooks_.debug_duplicate_gallery_elements(add_count); });
    // The request runs as a routine and answers after this call has returned, so the callback
    // captures nothing and just logs the result.
    type.method("kws_ask_email_resend_debug", [](Nubo& hub) {
        hub.kws_ask_email_resend(
            [](bool sent) { engine::log_info("kws_ask_email_resend_debug => {}", sent ? "True" : "False"); });
    });
}
ENGINE_TYPE(Nubo);

}  // namespace vexo

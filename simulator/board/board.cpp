#include "simulator/board/board.h"

#include <algorithm>
#include <limits>

namespace sim {
namespace {

using wire::Id;
using wire::Message;

constexpr double never = std::numeric_limits<double>::infinity();
constexpr std::uint32_t toy_vendor = 0x4E55;

std::uint64_t uid_of(std::uint32_t product) { return 0x04'A1'B2'C3'00'00'00 + product; }

/// The rate of a subscription that asks for none; 0 for what is only sent when it changes.
float natural_rate(Id id) {
    switch (id) {
    case Id::pose:
    case Id::field_raw:
    case Id::field_calibrated:
    case Id::field_compensated:
    case Id::earth_field:
    case Id::acceleration:
    case Id::turn_rate: return 60;
    case Id::disturbance:
    case Id::disturbance_map: return 30;
    case Id::tag: return 5;
    case Id::battery: return 1;
    default: return 0;
    }
}

/// Every unit passes.
Message diagnostic_message(std::uint8_t chosen_block) {
    struct Units {
        std::uint8_t block;
        int count;
    };
    constexpr std::uint8_t every_block = 255;
    Message message{Id::diagnostic, {}, 0};
    for (const auto [block, count] : {Units{32, magnetometer_count}, {33, 1}, {34, 1}, {18, 1}, {16, 1}, {5, 16}}) {
        if (chosen_block != block && chosen_block != every_block) continue;
        for (int unit = 0; unit < count; ++unit) message.next_record().u8(block).u8(unit).u8(0).u8(0);
    }
    return message;
}

Id read_id(wire::Command& command) {
    const std::uint8_t block = command.u8();
    return wire::id_of(block, command.u8());
}

}  // namespace

Board::Board(const std::string& name)
    : identity_(name),
      leds_([this](std::uint8_t player, bool playing) { announce(Message{Id::led_player}.u8(player).u8(playing)); }) {}

void Board::set_toy(std::optional<ToyPose> pose) {
    const bool came_or_went = pose.has_value() != toy_.has_value();
    toy_ = pose;
    if (came_or_went) report_change(Id::magnet_found);
}

void Board::set_tag(std::optional<std::uint32_t> product) {
    if (product == tag_) return;
    if (tag_ && !tags_are_periodic_) announce(tag_message(*tag_, false));
    tag_ = product;
    report_change(Id::tag);
}

void Board::set_button(Button button, bool down) {
    if (down == held_buttons_.contains(button)) return;
    if (down) {
        held_buttons_[button] = never;
    } else {
        held_buttons_.erase(button);
    }
    announce(Message{Id::button}.u8(static_cast<std::uint8_t>(button)).u8(down));
}

void Board::press(Button button, double seconds) {
    set_button(button, false);
    set_button(button, true);
    held_buttons_[button] = now_ + seconds;
}

void Board::set_battery(int percent, bool charging) {
    battery_percent_ = std::clamp(percent, 0, 100);
    charging_ = charging;
    report_change(Id::battery);
}

void Board::set_tilt(engine::Vec3 angles) {
    const engine::Bytes before = motion_.orientation_message().payload;
    tilt_ = angles;
    motion_.attitude = engine::Quat::from_euler(angles);
    if (motion_.orientation_message().payload != before) report_change(Id::orientation);
}

void Board::unplug() {
    plugged_ = false;
    unlink();
}

void Board::plug() {
    plugged_ = true;
    wakes_at_ = now_;
}

void Board::send_raw(engine::ByteView bytes) {
    if (sender_) sender_(bytes, true);
}

void Board::make_noise(double seconds) {
    noise_sent_until_ = now_;
    noise_ends_ = now_ + seconds;
}

void Board::link(Sender sender) {
    unlink();
    sender_ = std::move(sender);
}

void Board::unlink() {
    sender_ = nullptr;
    streams_.clear();
    decoder_ = {};
}

void Board::receive(engine::ByteView bytes) {
    if (!is_linked()) return;
    for (const wire::Command& command : decoder_.feed(bytes)) {
        on_command(command);
        execute(command);
        if (!is_linked()) return;
    }
}

void Board::advance(double now) {
    now_ = std::max(now_, now);
    for (const auto& [button, until] : std::map(held_buttons_)) {
        if (now_ >= until) set_button(button, false);
    }
    leds_.advance(now_);
    send_noise();
    for (const Message& block : firmware_.advance(now_)) send(block);
    run_streams();
}

void Board::execute(wire::Command command) {
    if (leds_.execute(command, now_)) return;
    switch (command.id) {
    case Id::subscribe: subscribe(read_id(command), 0); break;
    case Id::subscribe_at_rate: {
        const Id id = read_id(command);
        subscribe(id, static_cast<float>(command.u32()) / 65536);
        break;
    }
    case Id::unsubscribe: streams_.erase(read_id(command)); break;
    case Id::request: report(read_id(command)); break;
    case Id::power: switch_power(command.u8()); break;
    case Id::name: {
        const std::string_view field = engine::text_of(command.bytes(40));
        identity_.name = field.substr(0, field.find('\0'));
        break;
    }
    case Id::key: {
        Identity::Key& key = identity_.keys[command.u8()];
        std::ranges::copy(command.bytes(key.size()), key.begin());
        break;
    }
    case Id::choose_key: chosen_key_ = command.u8(); break;
    case Id::choose_diagnostic: chosen_diagnostic_ = command.u8(); break;
    case Id::tag_mode: tags_are_periodic_ = command.bytes(2)[1] == 0; break;
    case Id::choose_tag:
        command.bytes(8);
        chosen_tag_ = command.u64();
        break;
    case Id::orientation_threshold:
        motion_.orientation_threshold = command.u8();
        report_change(Id::orientation);
        break;
    case Id::firmware_block:
        for (const Message& reply : firmware_.receive(command, identity_, now_)) send(reply);
        break;
    default: break;
    }
}

void Board::subscribe(Id id, float hertz) {
    constexpr float fastest = 1000;
    const float rate = natural_rate(id) > 0 && hertz > 0 ? std::min(hertz, fastest) : natural_rate(id);
    const double period = rate > 0 ? 1.0 / rate : never;
    streams_[id] = {period, now_ + period};
    const bool tells_a_state = rate == 0 || id == Id::tag || id == Id::battery;
    if (tells_a_state) report(id);
}

void Board::switch_power(std::uint8_t action) {
    constexpr std::uint8_t shut_down = 0, reboot = 1;
    constexpr double reboot_seconds = 1;
    if (action != shut_down && action != reboot) return;
    wakes_at_ = action == reboot ? now_ + reboot_seconds : never;
    leds_.reset();
    unlink();
}

void Board::run_streams() {
    // Rounding must not put a sample off to the next frame, and a stalled host is not flooded when it comes back.
    constexpr double slack = 1e-5, longest_backlog = 0.1;
    for (auto& [id, stream] : streams_) {
        if (id == Id::tag && !tags_are_periodic_) continue;
        if (stream.due < now_ - longest_backlog) stream.due = now_;
        for (; stream.due <= now_ + slack; stream.due += stream.period) report(id);
    }
}

void Board::send_noise() {
    const double until = std::min(now_, noise_ends_);
    engine::Bytes noise(static_cast<std::size_t>(std::max(0.0, until - noise_sent_until_) * noise_rate));
    if (noise.empty()) return;
    noise_sent_until_ += static_cast<double>(noise.size()) / noise_rate;
    for (std::uint8_t& byte : noise) byte = static_cast<std::uint8_t>(noise_.range(0, 256));
    send_raw(noise);
}

void Board::report(Id id) {
    if (const std::optional<Message> message = compose(id)) send(*message);
}

void Board::report_change(Id id) {
    if (is_subscribed(id)) report(id);
}

void Board::announce(const Message& event) {
    if (is_subscribed(event.id)) send(event);
}

void Board::send(const Message& message) {
    if (sender_) sender_(message.frame(), natural_rate(message.id) >= 30);
}

std::optional<Message> Board::compose(Id id) {
    constexpr int minutes_a_percent = 5;
    switch (id) {
    case Id::pose: return toy_ ? std::optional(pose_message(*toy_)) : std::nullopt;
    case Id::magnet_found: return Message{id}.u8(0).u8(toy_.has_value());
    case Id::tag: return tag_ ? std::optional(tag_message(*tag_, true)) : std::nullopt;
    case Id::tag_attributes: return attributes_message();
    case Id::battery: return Message{id}.u8(battery_percent_).u16(battery_percent_ * minutes_a_percent).u8(charging_);
    case Id::name: return Message{id}.field(engine::bytes_of(identity_.name), 40);
    case Id::description: return identity_.description_message();
    case Id::mac_address: return identity_.mac_message();
    case Id::key: return identity_.key_message(chosen_key_);
    case Id::active_area: return active_area_message();
    case Id::diagnostic: return diagnostic_message(chosen_diagnostic_);
    case Id::sensor_positions: return sensor_positions_message();
    case Id::field_raw:
    case Id::field_calibrated:
    case Id::field_compensated: return field_message(id, toy_);
    case Id::disturbance: return Message{id}.u8(0).u8(0);
    case Id::disturbance_map: return disturbance_map_message(toy_);
    case Id::earth_field: return motion_.earth_field_message();
    case Id::acceleration: return motion_.acceleration_message();
    case Id::turn_rate: return motion_.turn_rate_message();
    case Id::orientation: return motion_.orientation_message();
    default: return std::nullopt;
    }
}

Message Board::tag_message(std::uint32_t product, bool present) const {
    return Message{Id::tag}.u8(0).u32(toy_vendor).u32(product).u64(uid_of(product)).u8(present);
}

/// The starter pack's toys carry their name and their revision; other tags nothing.
Message Board::attributes_message() const {
    constexpr std::string_view toy_names[] = {"Wand", "Spaceship", "Catapult"};
    constexpr std::uint8_t tag_not_found = 1, name_type = 1, revision_type = 2, as_text = 1, as_number = 0;
    Message message{Id::tag_attributes};
    if (!tag_ || uid_of(*tag_) != chosen_tag_) {
        message.u8(0).u8(tag_not_found);
    } else if (*tag_ < wand_tag || *tag_ > catapult_tag) {
        message.u8(0);
    } else {
        const engine::ByteView name = engine::bytes_of(toy_names[*tag_ - wand_tag]);
        message.u8(name.size()).u8(name_type).u8(as_text).field(name, name.size());
        message.u8(1).u8(revision_type).u8(as_number).u8(1);
    }
    message.records = message.payload.size();
    return message;
}

}  // namespace sim

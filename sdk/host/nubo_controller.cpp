/*
 * Holds what board controllers share whatever their link: the current device, a share count for
 * each stream, the power commands and the idle LED show. Requests fetch the device through
 * `connected_device` or `take_share` and talk to it once `mutex_` is free again, so the lock
 * covers just the pointer, the table and the generator. A subclass installs a board with
 * `replace_device`, adds its handlers and raises the connection events; the opening event runs the
 * LED show through the handler added in the constructor.
 */
#include "sdk/host/nubo_controller.h"

#include <bitset>

#include "engine/base/sleep.h"
#include "engine/scene/describe.h"
#include "protocol/device.h"

namespace nubo {
namespace {

using DalvaneAPI::DataBlocks::LEDConfig;
using DalvaneAPI::DataBlocks::LEDDataBlock;
using DalvaneAPI::DataBlocks::Rgb;

// The sub id fills the high byte and the block the low one, so no two streams share a key: block 2
// with sub 1 gives 1 << 8 | 2 = 258.
std::uint16_t key_of(std::uint8_t blockId, std::uint8_t subId) {
    return static_cast<std::uint16_t>(subId << 8 | blockId);
}

/// Stores sequences 0 to 15: one breath of each LED, in a random order.
void store_idle_steps(LEDDataBlock& leds, Rgb colour, engine::Random& random) {
    constexpr int led_count = 16;
    const auto channel = [&] { return static_cast<std::uint8_t>(random.value() * 255); };
    LEDConfig step(LEDConfig::MATRIX_GROUP::SINGLE, 0, colour, 80, LEDConfig::MATRIX_INTENSITY_MODE::BREATH, 0, 0.25f,
                   4);
    // Marks the LEDs that have a step. Drawing again on a repeat gives each of the 16 LEDs exactly
    // one sequence, and at every draw at least one LED is still free.
    std::bitset<led_count> used;
    for (std::uint16_t sequence = 0; sequence < led_count; ++sequence) {
        std::uint16_t led;
        do {
            led = static_cast<std::uint16_t>(random.range(0, led_count));
        } while (used[led]);
        used.set(led);
        step.set_Mask(led);
        // Black asks for random colours, drawn anew for each step; with another colour the step
        // keeps the one it was built with.
        if (colour == Rgb{}) step.set_RGB({channel(), channel(), channel()});
        leds.Set_Sequence(sequence, step);
    }
}

/// False when a worker was told to stop.
bool pause(double seconds, const std::stop_token& stop) {
    // A default-made token has no stop state, so such a caller takes the plain sleep and always
    // gets true.
    if (stop.stop_possible()) return engine::sleep_unless_stopped(seconds, stop);
    engine::Clock::sleep(seconds);
    return true;
}

}  // namespace

// Takes its seed from the program's generator, so construction belongs on the main thread.
NuboController::NuboController() : random_(engine::rng().bits()) {
    OnConnectionOpened.add(*this, [this] { IdleLEDAnim(); });
}

void NuboController::describe(engine::Describe<NuboController>& type) {
    type.property("ID", &NuboController::ID);
    type.property("IsConnected", &NuboController::IsConnected);
    // An atomic cannot be copied, so this property goes through plain bool values.
    type.property(
        "LeftHanded", [](const NuboController& self) { return self.LeftHanded.load(); },
        [](NuboController& self, bool left) { self.LeftHanded = left; });
    type.method("PowerCommandShutdown", &NuboController::PowerCommandShutdown);
    type.method("PowerCommandReboot", &NuboController::PowerCommandReboot);
}
ENGINE_TYPE(NuboController);

// Returns a copy made under the lock, so the caller's device stays alive even when
// `replace_device` swaps it out meanwhile.
std::shared_ptr<DalvaneAPI::Device> NuboController::Nubo() const {
    const std::lock_guard lock(mutex_);
    return _device;
}

std::shared_ptr<DalvaneAPI::Device> NuboController::connected_device() const {
    auto device = Nubo();
    return device && device->IsConnected() ? device : nullptr;
}

bool NuboController::IsConnected() const { return connected_device() != nullptr; }

void NuboController::replace_device(std::shared_ptr<DalvaneAPI::Device> device) {
    device_handlers_.clear();
    const std::lock_guard lock(mutex_);
    // The old pointer ends up in the parameter, which outlives `lock`, so a last reference to the
    // former board is dropped with the mutex free.
    _device.swap(device);
}

void NuboController::on_destroy() {
    // Cleared before the disconnect, so that the board's farewell does not reach a controller that
    // is being destroyed.
    device_handlers_.clear();
    if (const auto device = Nubo()) device->Disconnect();
}

bool NuboController::IsSubscribedTo(std::uint8_t blockId, std::uint8_t subId) const {
    return IsConnected() && ActiveSubscriptions().contains(key_of(blockId, subId));
}

std::shared_ptr<DalvaneAPI::Device> NuboController::take_share(std::uint8_t blockId, std::uint8_t subId) {
    // The link is tested under the lock, or a share could slip in after a loss has emptied the table.
    const std::lock_guard lock(mutex_);
    // Asks `_device` directly: `connected_device` would lock `mutex_` a second time, which a
    // std::mutex does not allow.
    if (!_device || !_device->IsConnected()) return nullptr;
    // A new key starts at 0, so the first caller makes it 1 and gets the device; the second makes
    // it 2 and gets null, since the stream has been asked for.
    return ++subscriptions_[key_of(blockId, subId)] == 1 ? _device : nullptr;
}

void NuboController::Subscribe(std::uint8_t blockId, std::uint8_t subId) {
    if (const auto device = take_share(blockId, subId)) device->Request().Subscribe(blockId, subId);
}

void NuboController::Subscribe(std::uint8_t blockId, std::uint8_t subId, float frequency) {
    if (const auto device = take_share(blockId, subId)) device->Request().Subscribe_w_freq(blockId, subId, frequency);
}

void NuboController::Unsubscribe(std::uint8_t blockId, std::uint8_t subId) {
    const auto device = connected_device();
    if (!device) return;
    {
        const std::lock_guard lock(mutex_);
        const auto entry = subscriptions_.find(key_of(blockId, subId));
        // With two shares, the first call goes from 2 to 1 and returns; the next reaches 0, erases
        // the entry and goes on to tell the board. A stream without an entry is ignored.
        if (entry == subscriptions_.end() || --entry->second > 0) return;
        subscriptions_.erase(entry);
    }
    device->Request().Unsubscribe(blockId, subId);
}

void NuboController::UnitRequest(std::uint8_t blockId, std::uint8_t subId) {
    if (const auto device = connected_device()) device->Request().Unit(blockId, subId);
}

NuboController::Subscriptions NuboController::ActiveSubscriptions() const {
    const std::lock_guard lock(mutex_);
    return subscriptions_;
}

void NuboController::set_ActiveSubscriptions(Subscriptions subscriptions) {
    const std::lock_guard lock(mutex_);
    // Sends nothing to the board. After a loss the subclasses pass an empty table, so that the
    // next `Subscribe` counts from 1 and reaches the board again.
    subscriptions_ = std::move(subscriptions);
}

void NuboController::PowerCommandShutdown() {
    if (const auto device = connected_device()) device->Power().SendPowerCommand(0);
}

void NuboController::PowerCommandReboot() {
    if (const auto device = connected_device()) device->Power().SendPowerCommand(1);
}

void NuboController::IdleLEDAnim(std::uint8_t r, std::uint8_t g, std::uint8_t b, const std::stop_token& stop) {
    const auto device = connected_device();
    if (!device) return;
    std::unique_lock lock(mutex_);
    // A local generator, seeded under the lock, lets the show draw numbers between its sleeps
    // without holding `mutex_` all that time.
    engine::Random random(random_.bits());
    lock.unlock();

    LEDDataBlock& leds = device->LED();
    leds.StopAll();
    store_idle_steps(leds, {r, g, b}, random);
    constexpr std::uint8_t first_player = 28, group_size = 4, for_ever = 0;
    // Group 2, for example, plays sequences 8 to 11 on player 30. The first group starts at once,
    // and each of the other three after a pause of its own.
    for (std::uint8_t group = 0; group < 4; ++group) {
        if (group > 0 && !pause(random.range(200, 500) / 1000.0, stop)) return;
        const std::uint8_t first = group * group_size, last = first + group_size - 1;
        leds.Play(first_player + group, first, last, for_ever);
    }
}

}  // namespace nubo

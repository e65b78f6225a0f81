// The script lines that wait, check and restart.

#include <cmath>

#include "app/play/command.h"
#include "app/play/player.h"
#include "engine/scene/describe.h"
#include "engine/scene/scene.h"

namespace app {
namespace {

using engine::Value;

/// What scripts can ask about the run itself: `Run.errors == 0`, `Run.log contains "..."`, `Run.scene == Game`,
/// `Run.calm == true` (this frame came at the calm rate).
class Run {
public:
    // The properties are read afresh at each question. Those that note() writes go through read(),
    // for its lock.
    static void describe(engine::Describe<Run>& type) {
        type.property("scene", [] { return engine::active_scene().name(); });
        type.property("time_scale", &engine::Clock::scale);
        type.property("calm", &engine::Clock::calm);
        type.property("quitting", [] { return engine::world().quit_requested(); });
        type.property("errors", [] { return read(&Run::errors_); });
        type.property("log", [] { return read(&Run::log_); });
    }

private:
    // Copies the member while holding the lock, so the caller can use the result as the log grows.
    // It is defined below the class because it needs `this_run`, which is declared only at the
    // closing brace.
    template <class T>
    static T read(T Run::* member);
    void note(engine::LogLevel level, std::string_view line) {
        const std::lock_guard lock(mutex_);
        // Adds one for `error` and for any level ordered above it.
        errors_ += level >= engine::LogLevel::error;
        log_.append(line).push_back('\n');
        // Past 524288 bytes the oldest 262144 go in one cut, which may fall inside a line.
        // `Run.log contains` can therefore miss something logged long ago.
        if (log_.size() > 2 * kept_log_bytes) log_.erase(0, kept_log_bytes);
    }

    static constexpr std::size_t kept_log_bytes = 1 << 18;

    std::mutex mutex_;
    // Counts for this process only: `restart` and `kill` replace the process, and the count begins
    // again at 0.
    int errors_ = 0;
    std::string log_;
    // Declared last, so the mutex and the log exist before the first line can arrive.
    engine::Subscription listening_ = engine::on_log_line().subscribe(std::bind_front(&Run::note, this));
} this_run;

template <class T>
T Run::read(T Run::* member) {
    const std::lock_guard lock(this_run.mutex_);
    return this_run.*member;
}

ENGINE_TYPE(Run);

// Two numbers may differ by 0.0001, which hides float rounding: 0.5 equals 0.50005 but not 0.5002.
// Anything else is compared as text.
bool are_equal(const Value& actual, const Value& wanted) {
    if (!actual.is_number() || !wanted.is_number()) return actual.to_string() == wanted.as_text();
    return std::abs(actual.as_double() - wanted.as_double()) <= 1e-4;
}

// Only == and != have the tolerance. With 3.00005 against 3, both "==" and ">" hold.
bool holds(const Value& actual, std::string_view relation, const Value& wanted) {
    if (relation == "==") return are_equal(actual, wanted);
    if (relation == "!=") return !are_equal(actual, wanted);
    if (relation == "contains") return actual.to_string().find(wanted.as_text()) != std::string::npos;
    if (relation == "lacks") return !holds(actual, "contains", wanted);
    if (relation == "<") return actual.as_double() < wanted.as_double();
    if (relation == "<=") return actual.as_double() <= wanted.as_double();
    if (relation == ">") return actual.as_double() > wanted.as_double();
    if (relation == ">=") return actual.as_double() >= wanted.as_double();
    throw engine::ContentError({}, "compare with ==, !=, <, <=, >, >=, contains or lacks");
}

/// Why "PATH RELATION VALUE" does not hold; nothing when it does.
std::optional<std::string> objection(const Line& line) {
    // A ContentError, such as an unknown relation, is passed on and fails the line at once, even
    // under `until`. Other exceptions become the objection, so `until` can wait for a path that
    // cannot be read yet. The ContentError handler must stay first.
    try {
        const Value actual = engine::read_path(line.text(0));
        if (holds(actual, line.text(1), Value::scalar(line.text(2)))) return std::nullopt;
        return fmt::format("expected {} {} {}, but it is {:.300}", line.text(0), line.text(1), line.text(2),
                           actual.to_string());
    } catch (const engine::ContentError&) {
        throw;
    } catch (const std::exception& absent) {
        return absent.what();
    }
}

void expect(Player&, const Line& line) {
    if (const auto problem = objection(line)) throw std::runtime_error(*problem);
}

void until(Player& player, const Line& line) {
    constexpr float usual_patience = 30;
    // The fourth argument is the patience in seconds. When it runs out, expect() evaluates the
    // line once more to throw with the value of that moment.
    if (!player.wait_until([&] { return !objection(line); }, line.size() > 3 ? line.real(3) : usual_patience)) {
        expect(player, line);
    }
}

/// The number at `index`, which must be `least` or more.
float at_least(const Line& line, std::size_t index, float least) {
    const float value = line.real(index);
    // Written as a negation so that NaN is refused too.
    if (!(value >= least)) {
        throw std::runtime_error(fmt::format("expected a number from {}, not '{}'", least, line.text(index)));
    }
    return value;
}

/// The second rate, 0 unless given, is the one for a screen at rest.
void set_frame_rate(Player&, const Line& line) {
    // Called for its check alone; the rate itself is read as an integer on the next line.
    at_least(line, 0, 1);
    engine::Clock::set_frame_rate(line.integer(0));
    engine::Clock::set_calm_frame_rate(line.size() > 1 ? static_cast<int>(at_least(line, 1, 0)) : 0);
}

void print(Player&, const Line& line) {
    fmt::print("{} = {}\n", line.text(0), engine::read_path(line.text(0)).to_string());
    // Without the flush, output to a pipe would sit in the buffer and appear late among the log
    // lines.
    std::fflush(stdout);
}

// The "==" in a usage only holds the place of the relation, as arguments are counted and not
// matched. `fps` is marked to run again after a restart, because the new process starts with a new
// clock.
const Commands commands{
    {"wait SECONDS", [](Player& player, const Line& line) { player.wait(at_least(line, 0, 0)); }},
    {"until PATH == VALUE [SECONDS]", until},
    {"expect PATH == VALUE", expect},
    {"print PATH", print},
    {"fps N [CALM]", set_frame_rate, true},
    {"restart", [](Player& player, const Line&) { player.restart(true); }},
    {"kill", [](Player& player, const Line&) { player.restart(false); }},
};

}  // namespace
}  // namespace app

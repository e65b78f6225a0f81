// The calls that data binds to an event.

#include "engine/scene/codec.h"
#include "engine/scene/names.h"

namespace engine::detail {
namespace {

/// The "Type.member" of a call.
struct Callee {
    ComponentName component;
    std::string member;

    // Splits at the first dot: "Door.open" gives the component `Door` and the member `open`. Any
    // later dot stays in the member's name.
    explicit Callee(const Value& call) {
        const std::string text = call.as_text();
        const std::size_t dot = text.find('.');
        if (dot == text.npos) call.fail("a call is written Component.method");
        component = ComponentName::parse(std::string_view(text).substr(0, dot), call.source());
        member = text.substr(dot + 1);
    }

    /// A method that can do with so many arguments, or else a field to set.
    const Member& find(const Type& type, std::size_t argument_count, const Value& where) const {
        // A method that suits the count wins over a field of the same name. A field needs at least
        // one argument, the value to set.
        if (const Method* method = type.find_method(member, argument_count)) return *method;
        if (const Field* field = type.find_field(member); field && field->writable && argument_count > 0) return *field;

        std::vector<std::string_view> names;
        for (const Method& method : type.methods()) names.push_back(method.name);
        // Asking with `SIZE_MAX` arguments finds a method of that name however many it needs,
        // which tells a call with too few arguments from a misspelt name.
        if (type.find_method(member, SIZE_MAX) || type.find_field(member)) {
            where.fail(fmt::format("{}.{} needs more arguments", type.name(), member));
        }
        where.fail(fmt::format("{} has no method '{}'{}", type.name(), member, suggest(member, names)));
    }

    // Looks on `from` itself, then on each parent up to the root, and then takes the first such
    // component anywhere. A null `from` goes straight to that last step; the result is empty if
    // there is none.
    Instance nearest(Ref<Object> from) const {
        for (; from; from = from->parent()) {
            if (const Instance instance = component.on(*from); instance.type) return instance;
        }
        const Ref<Component> first = find_component(*component.type);
        return first ? instance_of(*first) : Instance{};
    }
};

// Checks a written call and returns it as a map that `make_call` can use without the origin:
// `call`, `from` and, where given, `object` and `args`. A call that has `from` is already resolved
// and passes unchanged, which must be tested before `allow_keys`, as that key is not among those
// allowed.
Value resolve_call(const Value& written, Origin origin) {
    const Value call = written.is_map() ? written : Value::map({{"call", written}});
    if (call.find("from")) return call;
    call.allow_keys({"object", "call", "with", "args"});

    const Callee callee(call.at("call"));
    std::vector<Value::Entry> resolved{{"call", call["call"]}, {"from", Ref<Entity>(origin.object)}};
    if (call.find("object")) {
        const Ref<Object> object = resolve_object(call["object"], origin);
        // An object that resolves to null passes; `make_call` then finds no target and does
        // nothing.
        if (object && !callee.component.on(*object).type) {
            call["object"].fail(fmt::format("{} has no {}", object->path(), callee.component.type->name()));
        }
        resolved.push_back({"object", Ref<Entity>(object)});
    }

    // `with` is short for a single argument, so `with: 5` becomes the list [5], and it wins over
    // `args`.
    const Value arguments = call.find("with") ? Value::list({call["with"]}) : call["args"];
    const Type& type = *callee.component.type;
    // Without written arguments the event will supply them, and how many is not known yet, so
    // `SIZE_MAX` checks the name alone. The count is tested when the call is made.
    callee.find(type, arguments.is_none() ? SIZE_MAX : arguments.size(), call["call"]);
    if (!arguments.is_none()) {
        if (const Method* method = type.find_method(callee.member, arguments.size())) {
            method->check(arguments.items(), origin);
        }
        resolved.push_back({"args", arguments});
    }
    return Value::map(std::move(resolved));
}

void make_call(const Value& call, std::span<const Value> event_arguments) {
    const Callee callee(call["call"]);
    const Ref<Object> from = call["from"].as_entity().as<Object>();
    // Written arguments replace the event's altogether.
    const std::span<const Value> arguments = call.find("args") ? call["args"].items() : event_arguments;

    // A static member needs no instance, so the target may go on with just its type.
    Instance target{callee.component.type};
    if (call.find("object")) {
        const Ref<Object> object = call["object"].as_entity().as<Object>();
        target = object ? callee.component.on(*object) : Instance{};
    } else if (!callee.find(*target.type, arguments.size(), call["call"]).is_static) {
        target = callee.nearest(from);
        if (!target.type) log_warning("Nothing is there to take the call {}", call["call"].as_text());
    }
    if (!target.type) return;

    const Member& member = callee.find(*target.type, arguments.size(), call["call"]);
    // `find` prefers a method in the same way, so when none suits here the member is a field, as
    // the cast below requires. A field takes the first argument and ignores the rest.
    if (const Method* method = target.type->find_method(member.name, arguments.size())) {
        method->call(target.address, arguments, {from.get()});
    } else {
        static_cast<const Field&>(member).set(target.address, arguments.front(), {from.get()});
    }
}

}  // namespace

Value resolve_calls(const Value& calls, Origin origin) {
    std::vector<Value> resolved;
    // A single call stands for a list of one, and none gives an empty list.
    for (const Value& call : calls.is_list() || calls.is_none() ? calls.items() : std::span(&calls, 1)) {
        resolved.push_back(resolve_call(call, origin));
    }
    return Value::list(std::move(resolved));
}

void make_calls(const Value& resolved_calls, std::span<const Value> event_arguments) {
    for (const Value& call : resolved_calls.items()) make_call(call, event_arguments);
}

}  // namespace engine::detail

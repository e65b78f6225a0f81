/*
 * Builds a copy of a value tree in which parameters in angle brackets give way to their values.
 * The walk over lists and maps hands each text to one of two routes: a text that is one whole
 * bracket keeps the type of its result, while brackets inside longer text are written in as text.
 * Both evaluate the expression the same way, and an unknown first name leaves the bracket as it
 * was. Inserted values are not searched for brackets again.
 */
#include "engine/scene/parameters.h"

#include <fmt/core.h>

#include <optional>

namespace engine {
namespace {

constexpr std::string_view operators = "*/+-";

class Substitution {
public:
    explicit Substitution(const Value& parameters) : parameters_(parameters) {}

    /// Nothing when the value is a parameter that is null.
    std::optional<Value> apply(const Value& data) const {
        if (data.is_text()) return apply_to_text(data);
        if (data.is_list()) {
            std::vector<Value> items;
            for (const Value& item : data.items()) {
                // An item that is a null parameter is left out, so the list gets shorter.
                if (auto replaced = apply(item)) items.push_back(std::move(*replaced));
            }
            return Value::list(std::move(items)).with_source(data.source());
        }
        if (data.is_map()) {
            std::vector<Value::Entry> entries;
            for (const auto& [key, value] : data.entries()) {
                // A value that turns out null takes its key with it. The keys that stay are
                // interpolated as well.
                if (auto replaced = apply(value)) entries.push_back({interpolate(key, value), std::move(*replaced)});
            }
            return Value::map(std::move(entries)).with_source(data.source());
        }
        return data;
    }

private:
    std::optional<Value> apply_to_text(const Value& data) const {
        const std::string text = data.as_text();
        // The first '>' must be the last character: '<a>' passes as a whole, but '<a> <b>' closes
        // early and is interpolated.
        if (text.starts_with('<') && text.find('>') == text.size() - 1) {
            const auto whole = evaluate(std::string_view(text).substr(1, text.size() - 2), data);
            if (whole) return whole->is_none() ? std::nullopt : whole;
        }
        return text.find('<') == text.npos ? data : Value(interpolate(text, data)).with_source(data.source());
    }

    std::string interpolate(std::string text, const Value& where) const {
        for (std::size_t open = text.find('<'); open != text.npos; open = text.find('<', open)) {
            const std::size_t close = text.find('>', open);
            if (close == text.npos) break;
            const auto value = evaluate(std::string_view(text).substr(open + 1, close - open - 1), where);
            const std::string replacement = value ? value->as_text() : "<";
            if (value) text.replace(open, close - open + 1, replacement);
            // Going on behind the inserted text keeps a value that holds '<' from being expanded
            // again. For an unknown name the step is one character, so '<<a>' still reaches the
            // inner '<a>'.
            open += replacement.size();
        }
        return text;
    }

    /// Nothing unless it begins with a parameter: other angle brackets are markup.
    std::optional<Value> evaluate(std::string_view expression, const Value& where) const {
        const std::optional<Value> first = look_up(take_operand(expression));
        // A lone parameter is returned untouched, so it may be a list or a map. Null stays null
        // whatever arithmetic follows.
        if (!first || first->is_none() || expression.empty()) return first;

        double result = first->as_double();
        // Strictly left to right, without precedence: with a = 2, 'a+3*4' gives 20, not 14.
        while (!expression.empty()) {
            const char operation = expression.front();
            expression.remove_prefix(1);
            const std::string_view word = take_operand(expression);
            const Value operand = look_up(word).value_or(Value::scalar(std::string(word)).with_source(where.source()));
            switch (operation) {
            case '*': result *= operand.as_double(); break;
            case '/': result /= operand.as_double(); break;
            case '+': result += operand.as_double(); break;
            default: result -= operand.as_double();
            }
        }
        return Value(result).with_source(where.source());
    }

    /// Up to the next operator; a leading minus belongs to the number.
    static std::string_view take_operand(std::string_view& expression) {
        // The search starts at 1, so 'a*-2' splits into 'a', '*' and '-2'.
        const std::string_view operand = expression.substr(0, expression.find_first_of(operators, 1));
        expression.remove_prefix(operand.size());
        return operand;
    }

    std::optional<Value> look_up(std::string_view name) const {
        const std::size_t dot = name.find('.');
        const Value* value = parameters_.find(name.substr(0, dot));
        if (!value) return std::nullopt;
        // A number answers to any member: with size = 3, both 'size.x' and 'size.y' are 3.
        if (dot == name.npos || value->is_none() || value->is_number()) return *value;

        const std::string_view member = name.substr(dot + 1);
        if (value->is_map()) return (*value)[member];
        // The letters give 0 to 3. Any other member becomes npos, which the next check rejects.
        const std::size_t index = member.size() == 1 ? std::string_view("xyzw").find(member) : name.npos;
        if (index >= value->items().size()) value->fail(fmt::format("there is no <{}> in this list", name));
        return value->items()[index];
    }

    const Value& parameters_;
};

}  // namespace

Value with_parameters(const Value& data, const Value& parameters) {
    return parameters.size() == 0 ? data : Substitution(parameters).apply(data).value_or(Value());
}

}  // namespace engine

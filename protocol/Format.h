#pragma once

#include <concepts>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

/// One argument of `formatText`.
struct FormatArgument {
    template <std::integral Integer>
    FormatArgument(Integer integer) : value(static_cast<long long>(integer)) {}
    template <std::floating_point Real>
    FormatArgument(Real real) : value(static_cast<double>(real)) {}
    FormatArgument(std::string_view text) : value(text) {}
    FormatArgument(const std::string& text) : value(std::string_view(text)) {}
    FormatArgument(const char* text) : value(std::string_view(text)) {}

    std::variant<long long, double, std::string_view> value;
};

std::string formatList(std::string_view pattern, std::initializer_list<FormatArgument> arguments);

/// Fills the %d, %s and %f places of `pattern` (with optional zero flag, width and precision; "%%" is a percent sign).
/// Patterns come from language files, so nothing is trusted: each argument is written as what it is, whatever its
/// place says, a place without an argument stays empty and any other percent sign stands as written.
template <class... Arguments>
std::string formatText(std::string_view pattern, const Arguments&... arguments) {
    return formatList(pattern, {FormatArgument(arguments)...});
}

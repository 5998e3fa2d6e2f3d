#pragma once

#include <QString>

#include <concepts>
#include <type_traits>

namespace tolvik::inline base {

/// An expected refusal of a user action, with the text that says why; empty when nothing was refused.
///
/// Returned from a transaction, alone or as the member `refusal` of what it returns, it makes the transaction store
/// nothing of what it wrote before the refusal. So a rule may find its reason late, after it has written, and still
/// leave every byte as it was.
struct Refusal {
    Refusal() = default;
    // Implicit, so that a rule says `return "...";` as it would return any text.
    Refusal(QString text) : text(std::move(text)) {}             // NOLINT(google-explicit-constructor)
    Refusal(const char* text) : text(QString::fromUtf8(text)) {} // NOLINT(google-explicit-constructor)

    QString text;

    explicit operator bool() const { return !text.isEmpty(); }
    bool operator==(const Refusal&) const = default;
};

/// Whether a transaction's result refuses the action, by the rule above.
template <class Result>
bool refuses(const Result& result)
{
    if constexpr (std::same_as<Result, Refusal>)
        return static_cast<bool>(result);
    else if constexpr (requires { result.refusal; })
        if constexpr (std::same_as<std::remove_cvref_t<decltype(result.refusal)>, Refusal>)
            return static_cast<bool>(result.refusal);
    return false;
}

} // namespace tolvik::inline base

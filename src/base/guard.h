#pragma once

#include <functional>
#include <utility>

namespace tolvik::inline base {

/// Holds something, such as a lock or a banner, and lets it go at the end of its scope. False when it holds nothing.
class [[nodiscard]] Guard {
public:
    Guard() = default;
    explicit Guard(std::function<void()> letGo) : letGo_(std::move(letGo)) {}
    Guard(Guard&& other) noexcept : letGo_(std::exchange(other.letGo_, {})) {}
    Guard& operator=(Guard other) noexcept
    {
        std::swap(letGo_, other.letGo_);
        return *this;
    }
    ~Guard()
    {
        if (letGo_)
            letGo_();
    }

    explicit operator bool() const { return static_cast<bool>(letGo_); }

private:
    std::function<void()> letGo_;
};

} // namespace tolvik::inline base

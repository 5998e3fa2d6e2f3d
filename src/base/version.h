#pragma once

namespace tolvik::inline base {

/// The program's version and release, as the window caption shows them and `vers.txt` keeps them.
inline constexpr auto versioon = "2004.1";
inline constexpr auto release = ".107";

} // namespace tolvik::inline base

#pragma once

namespace tolvik::widgets {

/// Translates the standard dialogs that we show; Qt brings no Estonian texts of its own.
void installEstonian();

} // namespace tolvik::widgets

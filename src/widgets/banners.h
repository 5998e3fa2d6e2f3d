#pragma once

#include "base/guard.h"

#include <QString>

/// Texts that float over the windows while a run works: its banner, and passing notices.
namespace tolvik::widgets {

/// Shows a banner until the guard ends.
Guard showBanner(const QString& text);
/// A second line for the banner on top; it also keeps the banner painted. Cheap enough to call for every row.
void showBannerLine(const QString& text);
/// Whether Esc has been pressed since the banner on top appeared, or the program is ending.
bool escapePressedUnderBanner();
/// Whether a run shows a banner, on the screen or hidden behind a window that waits.
bool isUnderBanner();
/// Stops the run of the banner on top, as Esc under it does.
void stopUnderBanner();
/// A notice that passes by itself, or at the next key or click.
void showNotice(const QString& text);
/// Takes the banners off the screen while a window waits for the user.
Guard hideBanners();

} // namespace tolvik::widgets

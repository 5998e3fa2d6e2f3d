#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace tolvik::shell {

/// A program's name, and its argument after a blank; or one of the three that the shell does itself.
using Target = QString;

inline const Target chooseCompanyTarget = "firmad";
inline const Target choosePrinterTarget = "printer";
inline const Target exitTarget = "lopetada";

/// An entry of the menu bar or the launcher. Without a caption it is a separator.
struct Entry {
    QString caption;
    Target target;
    /// In a payout-model month, when that differs.
    std::optional<Target> payoutTarget;
    QString payoutCaption;
    bool accrualOnly = false;
    QString shortcut;
    std::vector<Entry> entries;

    bool isOffered(bool payoutModel) const { return !payoutModel || !accrualOnly; }
    QString captionIn(bool payoutModel) const
    {
        return payoutModel && !payoutCaption.isEmpty() ? payoutCaption : caption;
    }
    Target targetIn(bool payoutModel) const { return payoutModel ? payoutTarget.value_or(target) : target; }
};

/// The pads of the menu bar.
std::vector<Entry> st_menu();
/// The launcher's three groups; which declaration form it opens depends on the year.
std::vector<Entry> launcherGroups(int year);

} // namespace tolvik::shell

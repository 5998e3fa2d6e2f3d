#pragma once

#include "company/company.h"
#include "driver/driver.h"

namespace tolvik::tools {

enum class Model { Payout, Accrual };

/// A walk through a program's windows and reports on a sample company, for `dev screens` to take pictures of.
/// Defining one at namespace scope registers it. A program without a tour gets a picture of its first window.
struct Tour {
    struct Plan {
        /// The program's name; its argument, if any, after a blank.
        QString program;
        std::function<void(Driver&)> script;
        /// Adds what the sample company lacks.
        std::function<void(Company&)> prepare = {};
        Model model = Model::Payout;
        /// For what is not started by name.
        void (*start)(Company&) = nullptr;
    };

    Tour(Plan plan) { all().push_back(std::move(plan)); }

    static std::vector<Plan>& all()
    {
        static std::vector<Plan> plans;
        return plans;
    }
};

/// In the print dialog: shows the preview and closes it again.
inline void glanceAtPreview(Driver& ui)
{
    ui.click("Alusta tükkimist");
    ui.press("Esc");
}

} // namespace tolvik::tools

/*
 * Joins the program lists of the separate modules into the one list that main installs before the
 * application starts.
 */
#include "shell/programs.h"

#include "absence/forms/programs.h"
#include "accrual/forms/programs.h"
#include "bank/forms/programs.h"
#include "database/forms/programs.h"
#include "declarations/forms/programs.h"
#include "months/forms/programs.h"
#include "payout/forms/programs.h"
#include "registers/forms/programs.h"
#include "reports/forms/analyses.h"
#include "reports/forms/programs.h"
#include "shell/forms/programs.h"

namespace tolvik::shell {

widgets::Programs programs()
{
    widgets::Programs all;
    // The lists are appended in this order, with no check for a name that occurs twice. A new
    // module has to be added here, or its programs cannot be found by name.
    for (const widgets::Programs& folder :
         {months::programs(), registers::programs(), payout::programs(), absence::programs(), accrual::programs(),
          reports::programs(), reports::analysisPrograms(), bank::programs(), declarations::programs(),
          database::programs(), ownPrograms()})
        all.insert(all.end(), folder.begin(), folder.end());
    return all;
}

} // namespace tolvik::shell

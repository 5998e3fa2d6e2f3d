#include "shell/programs.h"

#include "registers/forms/programs.h"

namespace tolvik::shell {

widgets::Programs programs()
{
    widgets::Programs all;
    for (const widgets::Programs& folder : {
             registers::programs(),
         })
        all.insert(all.end(), folder.begin(), folder.end());
    return all;
}

} // namespace tolvik::shell

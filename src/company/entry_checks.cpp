#include "company/entry_checks.h"

namespace tolvik::inline company {

void valekuupaev(User& user)
{
    user.tell("Kuupäev pole õige, sisestage uuesti");
}

} // namespace tolvik::inline company

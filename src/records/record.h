#pragma once

#include "base/text.h"
#include "storage/declaration.h"

// A table's orders are its members, and the functions `by...` beside them: `table.all(Ik::byName)`.

namespace tolvik::inline records {

using storage::Archived;
using storage::Record;
using namespace storage::field_types;

} // namespace tolvik::inline records

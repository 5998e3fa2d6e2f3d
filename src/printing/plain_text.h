#pragma once

#include "printing/report.h"

namespace tolvik::printing {

/// The report in columns of characters, with CR LF line ends and a form feed where it demands a new page.
QString plainText(const Report& report);

} // namespace tolvik::printing

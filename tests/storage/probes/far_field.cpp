// Builds only while every FIELD stands near enough to its TABLE to be found; FAR moves the last one out of reach.
#include "storage/declaration.h"

namespace tolvik::storage {

struct Probe : Record {
    TABLE(Probe, "proov", "proov_a");
    FIELD(id, Id);
#ifdef FAR
#line 5000
#endif
    FIELD(jah, Logical);
};

DEFINE_TABLE(Probe)

} // namespace tolvik::storage

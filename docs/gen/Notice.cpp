#include "docs/gen/Pages.h"

namespace refgen {

std::string GeneratedNotice()
{
    return "<!-- Printed by docs/gen (refgen) from include/jww/HostRecords.def and include/jww/EntityKinds.def.\n"
           "     Do not edit: change the tables, then run\n"
           "     cmake --build --preset debug --target reference_docs -->\n\n";
}

}  // namespace refgen

#pragma once
// The version of the withholding-tax formula valid from January 2007, as gensen.dat ships it.

#include "store/tax_table_record.h"

namespace rokuvane::testing {

TaxTableRecord Table2007();

}  // namespace rokuvane::testing

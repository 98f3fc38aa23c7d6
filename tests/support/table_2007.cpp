#include "support/table_2007.h"

namespace rokuvane::testing {

TaxTableRecord Table2007() {
  TaxTableRecord t;
  t.Text1 = {135416, 135417, 150000, 300000, 550000, 833334};
  t.Text2 = {0, 40, 30, 20, 10, 5};
  t.Text3 = {54167, 0, 15000, 45000, 100000, 141667};
  t.Text4 = {31667, 31667, 31667};
  t.Text5 = {162500, 275000, 579166, 750000, 750001};
  t.Text6 = {5, 10, 20, 23, 33};
  t.Text7 = {0, 8125, 35625, 53000, 128000};
  t.NenTuki = 200701;
  return t;
}

}  // namespace rokuvane::testing

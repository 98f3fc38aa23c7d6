// The main window's data check: after a repair the program ends, so that it starts again on the
// rewritten card files.

#include "ui/main/f1input.h"
#include "ui/main/fcheck.h"
#include "ui/toolkit/session.h"

namespace rokuvane {

void F1input::OnDataCheck() {
  if (RunDataCheck(session_, this)) EndProgram();
}

}  // namespace rokuvane

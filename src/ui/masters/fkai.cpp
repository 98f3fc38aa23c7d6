#include "ui/masters/fkai.h"

#include "store/file_error.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/window_position.h"

namespace rokuvane {

Fkai::Fkai(Session& session, QWidget* parent)
    : QDialog(parent), session_(session), op_(*session.op) {
  BuildControls();
  ConnectEvents();
  InstallChecks();
  CentreOnScreen(*this);
}

Fkai::~Fkai() = default;

void Fkai::reject() {
  CloseCompanyFile();
  if (ending_ == Ending::kOpen) ending_ = Ending::kCancelled;
  loaded_ = false;
  QDialog::reject();
}

void Fkai::CloseCompanyFile() { company_file_.reset(); }

void Fkai::Say(const std::string& text) { op_.Inform(text); }

void Fkai::Guard(const std::function<void()>& handler) { Guarded(op_, handler); }

Fkai::Ending RunCompanyMaster(Session& session, QWidget* parent) {
  Fkai window(session, parent);
  if (!Guarded(*session.op, [&] { window.Load(); })) return Fkai::Ending::kCancelled;
  session.op->ShowModal(window);
  // A window system that closes the window some other way counts as "ｷｬﾝｾﾙ".
  return window.ending() == Fkai::Ending::kOpen ? Fkai::Ending::kCancelled : window.ending();
}

}  // namespace rokuvane

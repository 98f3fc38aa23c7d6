// The main window's tax windows, which stay open beside it, its web pages, the version window
// and the logo in the top right corner.

#include <QAction>
#include <QMenuBar>

#include "forms/web_links.h"
#include "ui/main/f1input.h"
#include "ui/main/fver.h"
#include "ui/main/logo.h"
#include "ui/masters/fgen.h"
#include "ui/masters/fgenkei.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/session.h"

namespace rokuvane {
namespace {

// Brings a window that is open already to the front instead of opening a second one.
template <typename Window>
bool RaiseIfOpen(const QPointer<Window>& window) {
  if (window.isNull()) return false;
  window->raise();
  window->activateWindow();
  return true;
}

}  // namespace

void F1input::BuildTaxAndLinkItems() {
  OnTriggered(MZei, [this] { OnTaxTable(); });
  OnTriggered(MGenkei, [this] { OnTaxCalculator(); });
  OnTriggered(MHomeURL, [this] { OpenWebLink(WebLink::kHome); });
  OnTriggered(MKeijiURL, [this] { OpenWebLink(WebLink::kSupport); });
  OnTriggered(MVer, [this] { ShowVersionWindow(*session_.op, this); });

  Picture2 = new LogoPicture(22, true, this);
  Picture2->setObjectName("Picture2");
  Picture2->setToolTip(QString::fromUtf8("Rokuvane"));
  menuBar()->setCornerWidget(Picture2, Qt::TopRightCorner);
  connect(Picture2, &LogoPicture::clicked, this,
          [this] { Guarded(*session_.op, [this] { OpenWebLink(WebLink::kMaker); }); });
}

void F1input::OnTaxTable() {
  if (RaiseIfOpen(tax_table_editor_)) return;
  tax_table_editor_ = OpenTaxTableEditor(session_, this);
}

void F1input::OnTaxCalculator() {
  if (RaiseIfOpen(tax_calculator_)) return;
  tax_calculator_ = OpenTaxCalculator(session_, this);
}

void F1input::OpenWebLink(WebLink link) {
  const std::string address = ReadWebAddress(session_.settings_path, link);
  if (!IsOpenableWebAddress(address)) {
    session_.op->Inform(RefusedWebAddressMessage(link, address), "", MessageIcon::kExclamation);
    return;
  }
  session_.op->OpenWebAddress(address);
}

}  // namespace rokuvane

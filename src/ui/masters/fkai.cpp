#include "ui/masters/fkai.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/file_error.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/session.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/window_position.h"

namespace rokuvane {
namespace {

constexpr char kCaption[] = "会社マスター";

}  // namespace

Fkai::Fkai(Session& session, QWidget* parent)
    : QDialog(parent), session_(session), op_(*session.op) {
  BuildControls();
  ConnectEvents();
  InstallChecks();
  CentreOnScreen(*this);
}

Fkai::~Fkai() = default;

// The panels in the order of the Tab key: column by column, top to bottom.
void Fkai::BuildControls() {
  setObjectName("Fkai");
  setWindowTitle(QText(kCaption));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  // The panels' controls become the window's own names.
  identity_ = new CompanyIdentityPanel(op_, this);
  CompanyIdentityControls::operator=(*identity_);
  names_ = new ItemNamesPanel(op_, this);
  ItemNameControls::operator=(*names_);
  rounding_ = new StampRoundingPanel(this);
  StampRoundingControls::operator=(*rounding_);
  insurance_ = new InsuranceRatePanel(this);
  InsuranceRateControls::operator=(*insurance_);
  defaults_ = new CompanyDefaultsPanel(this);
  CompanyDefaultsControls::operator=(*defaults_);
  switches_ = new CompanySwitchesPanel(this);
  CompanySwitchesControls::operator=(*switches_);
  social_ = new SocialInsurancePanel(this);
  SocialInsuranceControls::operator=(*social_);
  bank_ = new CompanyBankPanel(op_, this);
  BankAccountBoxes::operator=(*bank_);
  folder_ = new CompanyFolderPanel(this);
  CompanyFolderControls::operator=(*folder_);

  auto* left = new QVBoxLayout;
  left->addWidget(identity_);
  left->addWidget(names_);
  left->addWidget(rounding_);
  left->addWidget(insurance_);
  left->addStretch();

  auto* middle = new QVBoxLayout;
  middle->addWidget(defaults_);
  middle->addStretch();

  auto* right = new QVBoxLayout;
  right->addWidget(switches_);
  right->addWidget(social_);
  right->addWidget(bank_);
  right->addWidget(folder_);
  Command1 = Button("Command1", "登録", this);
  Command1->setDefault(true);
  Command2 = Button("Command2", "ｷｬﾝｾﾙ", this);
  CoHelp = Button("CoHelp", "? ﾍﾙﾌﾟ", this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(CoHelp);
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  right->addLayout(buttons);
  right->addStretch();

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(left);
  layout->addLayout(middle);
  layout->addLayout(right);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // The hidden box keeps the form's value that has no control of its own.
  Koyo = Named(new TextBox(this), QText("Koyo"));
  Koyo->setVisible(false);
}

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

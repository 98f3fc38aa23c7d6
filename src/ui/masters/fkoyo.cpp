#include "ui/masters/fkoyo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>
#include <string>
#include <utility>

#include "forms/rate_period_form.h"
#include "store/clock.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/window_position.h"

namespace rokuvane {
namespace {

constexpr char kCaption[] = "雇用保険　被保険者負担率の設定";

QLabel* Caption(const char* text, QWidget* parent) {
  return new QLabel(QString::fromUtf8(text), parent);
}

QPushButton* Button(const char* name, const char* caption, QWidget* parent) {
  auto* button = new QPushButton(QString::fromUtf8(caption), parent);
  button->setObjectName(name);
  // No button is the default: Enter in a box does nothing.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

FKoyo::FKoyo(Operator& op, const Clock& clock, std::filesystem::path path, QWidget* parent)
    : QDialog(parent), op_(op), clock_(clock), path_(std::move(path)) {
  setObjectName("FKoyo");
  setWindowTitle(QString::fromUtf8(kCaption));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  BuildControls();
  periods_ = ReadRatePeriods(path_);
  ShowPeriod(periods_.size());
  CentreOnScreen(*this);
}

void FKoyo::BuildControls() {
  // Created in the order the Tab key goes through them.
  T_Kai = new TextBox(this);
  T_Kai->setObjectName("T_Kai");
  T_Kai->setText(QStringLiteral("8888/88/88"));
  T_Syu = new QLineEdit(this);
  T_Syu->setObjectName("T_Syu");
  T_Syu->setReadOnly(true);
  T_Syu->setFrame(false);
  T_Syu->setFocusPolicy(Qt::NoFocus);
  T_Ryou = new TextBox(this);
  T_Ryou->setObjectName("T_Ryou");
  T_Ryou->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  T_Ryou->setMaximumWidth(50);
  for (QLineEdit* box : {static_cast<QLineEdit*>(T_Kai), T_Syu}) box->setMaximumWidth(100);

  Bt_First = Button("Bt_First", "最古 |<", this);
  Bt_Down = Button("Bt_Down", "<", this);
  Bt_Up = Button("Bt_Up", ">", this);
  Bt_New = Button("Bt_New", ">| 最新", this);
  Bt_Add = Button("Bt_Add", "新規料率", this);
  Bt_Del = Button("Bt_Del", "削除", this);
  Bt_OK = Button("Bt_OK", "OK！", this);
  Bt_Can = Button("Bt_Can", "キャンセル", this);

  auto* period = new QHBoxLayout;
  period->addWidget(T_Kai);
  period->addWidget(Caption("から", this));
  period->addWidget(T_Syu);
  period->addWidget(Caption("まで 1000分の", this));
  period->addWidget(T_Ryou);
  period->addStretch();
  auto* navigation = new QHBoxLayout;
  for (QPushButton* button : {Bt_First, Bt_Down, Bt_Up, Bt_New}) navigation->addWidget(button);
  navigation->addStretch();
  auto* editing = new QHBoxLayout;
  editing->addWidget(Bt_Add);
  editing->addWidget(Bt_Del);
  editing->addStretch();
  editing->addWidget(Bt_OK);
  editing->addWidget(Bt_Can);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(period);
  layout->addLayout(navigation);
  layout->addLayout(editing);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  T_Kai->SetLeaveCheck([this] { return TakeStart(); });
  T_Ryou->SetLeaveCheck([this] { return TakeRate(); });
  connect(Bt_First, &QPushButton::clicked, this, [this] { Navigate(1); });
  connect(Bt_Down, &QPushButton::clicked, this, [this] { Navigate(shown_ - 1); });
  connect(Bt_Up, &QPushButton::clicked, this, [this] { Navigate(shown_ + 1); });
  connect(Bt_New, &QPushButton::clicked, this, [this] { Navigate(periods_.size()); });
  connect(Bt_Add, &QPushButton::clicked, this, &FKoyo::OnAdd);
  connect(Bt_Del, &QPushButton::clicked, this, &FKoyo::OnDelete);
  connect(Bt_OK, &QPushButton::clicked, this, &FKoyo::OnOk);
  connect(Bt_Can, &QPushButton::clicked, this, &FKoyo::reject);
}

void FKoyo::ShowPeriod(std::size_t number) {
  shown_ = number <= periods_.size() ? number : 0;
  // Whatever a box was refused for, it now shows another period.
  refused_box_ = nullptr;
  const RatePeriodView view = ViewRatePeriod(periods_, shown_);
  T_Kai->setText(QString::fromStdString(view.T_Kai));
  T_Kai->setEnabled(view.start_enabled);
  T_Syu->setText(QString::fromStdString(view.T_Syu));
  T_Ryou->setText(QString::fromStdString(view.T_Ryou));
  T_Ryou->setEnabled(view.rate_enabled);
  Bt_First->setEnabled(view.first_enabled);
  Bt_Down->setEnabled(view.down_enabled);
  Bt_Up->setEnabled(view.up_enabled);
  Bt_New->setEnabled(view.newest_enabled);
  Bt_Del->setEnabled(view.delete_enabled);
}

void FKoyo::Navigate(std::size_t number) {
  if (number == shown_ || number < 1 || number > periods_.size()) return;
  ShowPeriod(number);
}

void FKoyo::OnAdd() {
  // With ten periods the shown one stays.
  if (AddRatePeriod(periods_)) ShowPeriod(periods_.size());
}

void FKoyo::OnDelete() {
  if (shown_ == 0 || shown_ != periods_.size()) return;
  DeleteNewestRatePeriod(periods_);
  ShowPeriod(periods_.size());
}

bool FKoyo::TakeStart() {
  if (shown_ == 0) return true;
  if (!SetRatePeriodStart(periods_, shown_ - 1, T_Kai->text().toStdString(), clock_.Today())) {
    refused_box_ = T_Kai;
    op_.Inform(kRateStartNotDateMessage);
    return false;
  }
  if (refused_box_ == T_Kai) refused_box_ = nullptr;
  T_Kai->setText(QString::fromStdString(periods_[shown_ - 1].start));
  return true;
}

bool FKoyo::TakeRate() {
  if (shown_ == 0) return true;
  if (!SetRatePeriodRate(periods_, shown_ - 1, T_Ryou->text().toStdString())) {
    refused_box_ = T_Ryou;
    op_.Inform(kRateMissingMessage);
    return false;
  }
  if (refused_box_ == T_Ryou) refused_box_ = nullptr;
  T_Ryou->setText(QString::fromStdString(RateText(periods_[shown_ - 1].rate)));
  return true;
}

bool FKoyo::Typed(const TextBox* box, const std::string& shown) const {
  return box->isEnabled() && box->text().toStdString() != shown;
}

void FKoyo::OnOk() {
  // A box whose check has just refused it keeps the dialog open; it said why already.
  if (refused_box_ != nullptr) {
    refused_box_->setFocus(Qt::OtherFocusReason);
    return;
  }
  // A box still being typed in has not been left, so its text is taken now.
  const RatePeriodView view = ViewRatePeriod(periods_, shown_);
  if (Typed(T_Kai, view.T_Kai) && !TakeStart()) {
    T_Kai->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (Typed(T_Ryou, view.T_Ryou) && !TakeRate()) {
    T_Ryou->setFocus(Qt::OtherFocusReason);
    return;
  }
  const bool done = Guarded(op_, [this] { WriteRatePeriods(path_, PeriodsToWrite(periods_)); });
  if (!done) return;
  written_ = true;
  accept();
}

bool EditRatePeriods(Operator& op, const Clock& clock, const std::filesystem::path& path,
                     QWidget* parent) {
  std::unique_ptr<FKoyo> dialog;
  if (!Guarded(op, [&] { dialog = std::make_unique<FKoyo>(op, clock, path, parent); })) {
    return false;
  }
  op.ShowModal(*dialog);
  return dialog->Written();
}

}  // namespace rokuvane

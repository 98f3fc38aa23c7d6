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
#include "ui/toolkit/controls.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/window_position.h"

namespace rokuvane {
namespace {

constexpr char kCaption[] = "雇用保険　被保険者負担率の設定";

}  // namespace

FKoyo::FKoyo(Operator& op, const Clock& clock, std::filesystem::path path, QWidget* parent)
    : QDialog(parent), op_(op), clock_(clock), path_(std::move(path)) {
  setObjectName("FKoyo");
  setWindowTitle(QText(kCaption));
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
  T_Kai->SetTakesNumbers(true);
  T_Kai->setText(QStringLiteral("8888/88/88"));
  T_Syu = new QLineEdit(this);
  T_Syu->setObjectName("T_Syu");
  T_Syu->setReadOnly(true);
  T_Syu->setFrame(false);
  T_Syu->setFocusPolicy(Qt::NoFocus);
  T_Ryou = new TextBox(this);
  T_Ryou->setObjectName("T_Ryou");
  T_Ryou->SetTakesNumbers(true);
  T_Ryou->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  T_Ryou->setMaximumWidth(50);
  for (QLineEdit* box : {static_cast<QLineEdit*>(T_Kai), T_Syu}) box->setMaximumWidth(100);
  Lab_Kouhyou = new QLabel(this);
  Lab_Kouhyou->setObjectName("Lab_Kouhyou");

  Bt_First = Button("Bt_First", "最古 |<", this);
  Bt_Down = Button("Bt_Down", "<", this);
  Bt_Up = Button("Bt_Up", ">", this);
  Bt_New = Button("Bt_New", ">| 最新", this);
  Bt_Add = Button("Bt_Add", "新規料率", this);
  Bt_Del = Button("Bt_Del", "削除", this);
  Bt_OK = Button("Bt_OK", "OK！", this);
  Bt_Can = Button("Bt_Can", "キャンセル", this);
  // No button is the default: Enter in a box does nothing.
  for (QPushButton* button : {Bt_First, Bt_Down, Bt_Up, Bt_New, Bt_Add, Bt_Del, Bt_OK, Bt_Can}) {
    button->setAutoDefault(false);
  }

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
  layout->addWidget(Lab_Kouhyou);
  layout->addLayout(navigation);
  layout->addLayout(editing);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // A box whose check has just refused it keeps the dialog open on "OK！"; it said why already.
  // A box still being typed in has not been left, so its text is taken then.
  checks_.Add(
      *T_Kai, [this] { return TakeStart(); },
      [this] { return !Typed(T_Kai, ViewRatePeriod(periods_, shown_).T_Kai); });
  checks_.Add(
      *T_Ryou, [this] { return TakeRate(); },
      [this] { return !Typed(T_Ryou, ViewRatePeriod(periods_, shown_).T_Ryou); });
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
  checks_.ForgetRefused();
  const RatePeriodView view = ViewRatePeriod(periods_, shown_);
  T_Kai->setText(QText(view.T_Kai));
  T_Kai->setEnabled(view.start_enabled);
  T_Syu->setText(QText(view.T_Syu));
  T_Ryou->setText(QText(view.T_Ryou));
  T_Ryou->setEnabled(view.rate_enabled);
  Bt_First->setEnabled(view.first_enabled);
  Bt_Down->setEnabled(view.down_enabled);
  Bt_Up->setEnabled(view.up_enabled);
  Bt_New->setEnabled(view.newest_enabled);
  Bt_Del->setEnabled(view.delete_enabled);
  ShowPublishedRate();
}

void FKoyo::ShowPublishedRates(PublishedRatesOfType published) {
  published_ = std::move(published);
  ShowPublishedRate();
}

void FKoyo::ShowPublishedRate() {
  Lab_Kouhyou->setText(
      published_ && shown_ > 0
          ? QText(PublishedRateText(periods_[shown_ - 1], published_->published, published_->type))
          : QString());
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
  if (!SetRatePeriodStart(periods_, shown_ - 1, StdText(T_Kai), clock_.Today())) {
    op_.Inform(kRateStartNotDateMessage);
    return false;
  }
  T_Kai->setText(QText(periods_[shown_ - 1].start));
  ShowPublishedRate();
  return true;
}

bool FKoyo::TakeRate() {
  if (shown_ == 0) return true;
  if (!SetRatePeriodRate(periods_, shown_ - 1, StdText(T_Ryou))) {
    op_.Inform(kRateMissingMessage);
    return false;
  }
  T_Ryou->setText(QText(RateText(periods_[shown_ - 1].rate)));
  return true;
}

bool FKoyo::Typed(const TextBox* box, const std::string& shown) const {
  // The refused box stays refused until its check passes, whatever it holds.
  return checks_.RefusedControl() == box || (box->isEnabled() && StdText(box) != shown);
}

void FKoyo::OnOk() {
  if (!checks_.AllHold(focusWidget())) return;
  const bool done = Guarded(op_, [this] { WriteRatePeriods(path_, PeriodsToWrite(periods_)); });
  if (!done) return;
  written_ = true;
  accept();
}

bool EditRatePeriods(Operator& op, const Clock& clock, const std::filesystem::path& path,
                     QWidget* parent, std::optional<PublishedRatesOfType> published) {
  std::unique_ptr<FKoyo> dialog;
  if (!Guarded(op, [&] { dialog = std::make_unique<FKoyo>(op, clock, path, parent); })) {
    return false;
  }
  if (published) dialog->ShowPublishedRates(std::move(*published));
  op.ShowModal(*dialog);
  return dialog->Written();
}

}  // namespace rokuvane

// The controls of the transfer dialog and where they stand.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/print/ffuri.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/text_box.h"

namespace rokuvane {
namespace {

// The 新規コード as a list to choose from: F2 or a double click opens it, Enter takes it.
class NewCodeDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                        const QModelIndex&) const override {
    auto* list = new QComboBox(parent);
    list->setObjectName("NewCodeList");
    for (int code = 0; code <= 2; ++code) list->addItem(NewCodeText(code));
    return list;
  }
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    static_cast<QComboBox*>(editor)->setCurrentIndex(index.data(FFuri::kNewCodeRole).toInt());
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override {
    const int code = static_cast<QComboBox*>(editor)->currentIndex();
    model->setData(index, code, FFuri::kNewCodeRole);
    model->setData(index, NewCodeText(code), Qt::DisplayRole);
  }
};

QTableWidget* Table(const char* name, std::initializer_list<const char*> headings,
                    QWidget* parent) {
  auto* list = Named(new QTableWidget(parent), QText(name));
  list->setColumnCount(static_cast<int>(headings.size()));
  QStringList labels;
  for (const char* heading : headings) labels << QText(heading);
  list->setHorizontalHeaderLabels(labels);
  list->verticalHeader()->setVisible(false);
  // Each column as wide as its texts, the last one taking the rest.
  list->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  list->horizontalHeader()->setStretchLastSection(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setTabKeyNavigation(false);  // Tab goes on to the next control
  list->setMinimumHeight(150);
  list->setWordWrap(false);
  return list;
}

}  // namespace

QString NewCodeText(int code) {
  static const char* const kTexts[] = {"0", "1 初回振込", "2 口座変更"};
  return QText(kTexts[code >= 0 && code <= 2 ? code : 0]);
}

void FFuri::BuildControls() {
  MonthCaption = Named(new QLabel(this), "MonthCaption");

  auto* file = Named(new QGroupBox(QStringLiteral("振込データ"), this), "FileFrame");
  Kind[0] = Named(new QRadioButton(QStringLiteral("総合振込（21）"), file), "Kind(0)");
  Kind[1] = Named(new QRadioButton(QStringLiteral("給与振込（11）"), file), "Kind(1)");
  auto* kinds = new QButtonGroup(this);
  kinds->addButton(Kind[0], 0);
  kinds->addButton(Kind[1], 1);
  LineEnds =
      Named(new QCheckBox(QStringLiteral("レコードごとに改行する（CR LF）"), file), "LineEnds");
  TransferDate =
      Named(new PatternBox(QStringLiteral("[0-9]{0,4}(/[0-9]{0,2}(/[0-9]{0,2})?)?"), file),
            "TransferDate");
  TransferDate->setMaximumWidth(110);
  RequesterCode = DigitsField(op_, "RequesterCode", 10, file);
  RequesterCode->setMaximumWidth(110);
  RefusedSigns = Named(new TextBox(file), "RefusedSigns");
  RefusedSigns->setMaxLength(20);
  RefusedSigns->setMaximumWidth(110);
  QStringList signs;
  for (QChar sign : QText(std::string(kTransferNameSigns))) {
    if (sign != QLatin1Char(' ')) signs << QString(sign);
  }
  SignsNote = Named(new QLabel(QStringLiteral("記号 %1 のうち、銀行が名義に受け付けないもの")
                                   .arg(signs.join(QLatin1Char(' '))),
                               file),
                    "SignsNote");

  auto* settings = new QGridLayout(file);
  auto* kind_row = new QHBoxLayout;
  kind_row->addWidget(Kind[0]);
  kind_row->addWidget(Kind[1]);
  kind_row->addSpacing(24);
  kind_row->addWidget(LineEnds);
  kind_row->addStretch();
  settings->addWidget(Caption("種別：", file), 0, 0);
  settings->addLayout(kind_row, 0, 1, 1, 3);
  settings->addWidget(Caption("振込指定日：", file), 1, 0);
  settings->addWidget(TransferDate, 1, 1);
  settings->addWidget(Caption("（休業日のときは、営業日に直してください）", file), 1, 2, 1, 2);
  settings->addWidget(Caption("委託者コード：", file), 2, 0);
  settings->addWidget(RequesterCode, 2, 1);
  settings->addWidget(Caption("（銀行から知らされた振込依頼人コード）", file), 2, 2, 1, 2);
  settings->addWidget(Caption("名義に使えない記号：", file), 3, 0);
  settings->addWidget(RefusedSigns, 3, 1);
  settings->addWidget(SignsNote, 3, 2, 1, 2);
  settings->setColumnStretch(3, 1);

  Transfers = Table("Transfers",
                    {"コード", "氏名", "口座名義（振込データ）", "振込金額", "新規コード"}, this);
  Transfers->setItemDelegateForColumn(kNewCodeColumn, new NewCodeDelegate(Transfers));
  Transfers->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::SelectedClicked);
  Totals = Named(new QLabel(this), "Totals");
  Problems = Table("Problems", {"外す", "コード", "氏名", "内容"}, this);
  Problems->setEditTriggers(QAbstractItemView::NoEditTriggers);
  Skipped = Named(new QLabel(this), "Skipped");
  Skipped->setTextFormat(Qt::PlainText);

  Create = Button("Create", "作成", this);
  Create->setDefault(true);
  Close = Button("Close", "閉じる", this);
  Close->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Create);
  buttons->addWidget(Close);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(MonthCaption);
  layout->addWidget(file);
  layout->addWidget(Caption("振込（新規コードは F2 キーかダブルクリックで選びます）", this));
  layout->addWidget(Transfers, 2);
  layout->addWidget(Totals);
  layout->addWidget(Caption("問題（直すか、その振込の「外す」をチェックしてください）", this));
  layout->addWidget(Problems, 1);
  layout->addWidget(Skipped);
  layout->addLayout(buttons);

  setTabOrder(Kind[0], Kind[1]);
  setTabOrder(Kind[1], LineEnds);
  setTabOrder(LineEnds, TransferDate);
  setTabOrder(TransferDate, RequesterCode);
  setTabOrder(RequesterCode, RefusedSigns);
  setTabOrder(RefusedSigns, Transfers);
  setTabOrder(Transfers, Problems);
  setTabOrder(Problems, Create);
  setTabOrder(Create, Close);
}

}  // namespace rokuvane

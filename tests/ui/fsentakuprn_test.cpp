#include "ui/print/fsentakuprn.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "ui/print_dialog_fixture.h"

namespace rokuvane {
namespace {

QStringList Texts(const QListWidget* list) {
  QStringList texts;
  for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
  return texts;
}

void Select(QListWidget* list, std::initializer_list<int> rows) {
  list->clearSelection();
  for (int row : rows) list->item(row)->setSelected(true);
}

}  // namespace

class FSentakuPrnTest : public QObject {
  Q_OBJECT

 private slots:
  void LoadPutsEveryonePaddedOnTheRight() {
    // Given out of code order: the padding makes the sorted list stand by code.
    FSentakuPrn window({{105, "105 : 佐藤　次郎"}, {3, "3 : 山田　花子"}, {12, "12 : 鈴木　一郎"}});
    QCOMPARE(window.windowTitle(), QStringLiteral("選択者印刷"));
    QCOMPARE(window.ListALL->count(), 0);
    QCOMPARE(Texts(window.ListSentaku),
             (QStringList{"003 : 山田　花子", "012 : 鈴木　一郎", "105 : 佐藤　次郎"}));
    QCOMPARE(window.ListSentaku->item(0)->data(Qt::UserRole).toInt(), 3);
    QCOMPARE(window.SelectedCodes(), (std::vector<std::int16_t>{3, 12, 105}));
    QCOMPARE(window.ListSentaku->selectionMode(), QAbstractItemView::ExtendedSelection);
    QVERIFY(window.CoSets->isEnabled());
    QCOMPARE(window.CoSets->text(), QStringLiteral("Ok ! ｾｯﾄ"));
    QCOMPARE(window.CoTuikaALL->text(), QStringLiteral("全て追加 >>"));
    QCOMPARE(window.CoSakujyoALL->text(), QStringLiteral("<< 全て削除"));
  }

  void MovesKeepBothListsSortedAndSelectTheFirstLeft() {
    FSentakuPrn window(testing::Employees());
    Select(window.ListSentaku, {0, 2});
    window.CoSakujyo->click();
    QCOMPARE(Texts(window.ListALL), (QStringList{"003 : 山田　花子", "105 : 佐藤　次郎"}));
    QCOMPARE(Texts(window.ListSentaku), (QStringList{"012 : 鈴木　一郎"}));
    QCOMPARE(window.ListSentaku->currentRow(), 0);
    QVERIFY(window.ListSentaku->item(0)->isSelected());

    Select(window.ListALL, {1});
    window.CoTuika->click();
    QCOMPARE(Texts(window.ListSentaku), (QStringList{"012 : 鈴木　一郎", "105 : 佐藤　次郎"}));
    QCOMPARE(window.ListSentaku->item(1)->data(Qt::UserRole).toInt(), 105);
    QVERIFY(window.ListALL->item(0)->isSelected());

    // Nothing stored until "Ok ! ｾｯﾄ".
    QCOMPARE(window.SelectedCodes(), (std::vector<std::int16_t>{3, 12, 105}));
    window.CoSets->click();
    QCOMPARE(window.SelectedCodes(), (std::vector<std::int16_t>{12, 105}));
    QCOMPARE(window.result(), int(QDialog::Accepted));
  }

  void TheSetButtonNeedsSomeoneToPrint() {
    FSentakuPrn window(testing::Employees());
    window.CoSakujyoALL->click();
    QCOMPARE(window.ListSentaku->count(), 0);
    QCOMPARE(window.ListALL->count(), 3);
    QVERIFY(!window.CoSets->isEnabled());
    window.CoTuikaALL->click();
    QCOMPARE(window.ListALL->count(), 0);
    QVERIFY(window.CoSets->isEnabled());
  }

  void DoubleClickMovesTheSelectedEntries() {
    FSentakuPrn window(testing::Employees());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QListWidget* list = window.ListSentaku;
    const QPoint centre = list->visualItemRect(list->item(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, centre);
    QCOMPARE(Texts(window.ListALL), (QStringList{"012 : 鈴木　一郎"}));
    QCOMPARE(window.ListSentaku->count(), 2);
  }

  void CancelSelectsEveryoneAgain() {
    FSentakuPrn window(testing::Employees());
    Select(window.ListSentaku, {0, 1});
    window.CoSakujyo->click();
    window.CoSets->click();
    QCOMPARE(window.SelectedCodes(), (std::vector<std::int16_t>{105}));
    // Opened again, changed, and cancelled.
    window.CoSakujyoALL->click();
    window.CoCan->click();
    QCOMPARE(window.ListALL->count(), 0);
    QCOMPARE(window.SelectedCodes(), (std::vector<std::int16_t>{3, 12, 105}));
  }
};

}  // namespace rokuvane

QTEST_MAIN(rokuvane::FSentakuPrnTest)
#include "fsentakuprn_test.moc"

// The message of a refused check: its text and title in an OK box, the critical icon only where
// the check asks for it, and nothing at all for a check that passed.

#include "ui/toolkit/check_message.h"

#include <QTest>

#include "support/toolkit/test_operator.h"

namespace rokuvane {

class CheckMessageTest : public QObject {
  Q_OBJECT

 private slots:
  void messageOfARefusedCheck_data() {
    QTest::addColumn<bool>("critical");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::newRow("range error") << true << QStringLiteral("入力エラー")
                                 << static_cast<int>(MessageIcon::kCritical);
    QTest::newRow("plain, the window's caption")
        << false << QString() << static_cast<int>(MessageIcon::kNone);
  }

  void messageOfARefusedCheck() {
    QFETCH(bool, critical);
    QFETCH(QString, title);
    QFETCH(int, icon);
    const CheckResult refused{false, "0～99の数値を入力してください。", title.toStdString(),
                              critical};
    const Message expected{refused.message, refused.title, MessageButtons::kOk,
                           static_cast<MessageIcon>(icon), DefaultButton::kFirst};
    QVERIFY(CheckMessage(refused) == expected);

    TestOperator op;
    op.ExpectMessage(expected);
    QVERIFY(!SayIfRefused(op, refused));
  }

  void passedCheckSaysNothing() {
    // The scripted operator fails the test on any message it was not told to expect.
    TestOperator op;
    QVERIFY(SayIfRefused(op, CheckResult{}));
    QVERIFY(SayIfRefused(op, CheckResult{true, "", "", true}));
  }
};

}  // namespace rokuvane

QTEST_GUILESS_MAIN(rokuvane::CheckMessageTest)
#include "check_message_test.moc"

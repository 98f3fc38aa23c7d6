// The application's last net: an exception out of an event handler is shown with the error box,
// and the program goes on.

#include "ui/toolkit/application.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "store/file_error.h"
#include "support/toolkit/test_operator.h"
#include "toolkit/toolkit_fixture.h"

namespace rokuvane {

using testing::TestWindow;

class ApplicationTest : public QObject {
  Q_OBJECT

 private slots:
  void applicationCatchesExceptionsOfEventHandlers();
};

void ApplicationTest::applicationCatchesExceptionsOfEventHandlers() {
  auto* application = qobject_cast<Application*>(QCoreApplication::instance());
  QVERIFY(application != nullptr);
  TestOperator op;
  application->SetErrorOperator(&op);
  op.ExpectMessage(TextMatch::Containing(" 75CaData.rkv でエラーが発生しました。"))
      .ExpectMessage(TextMatch::Containing("クリック"));

  // A queued call.
  bool after = false;
  QTimer::singleShot(0, [] { throw FileError(kErrPathFileAccess, "CaData.rkv", "読めません。"); });
  QTimer::singleShot(0, [&] { after = true; });
  QTRY_VERIFY(after);

  // A button's click, twice: the program is still there for the second. (Qt does not run its
  // own clean-ups when an exception crosses widget code: the sanitizer sees a few bytes of Qt's
  // left behind, which is why handlers catch at their own boundary first.)
  TestWindow window;
  int clicks = 0;
  auto* button = window.Add(new QPushButton("Co"), "Co");
  connect(button, &QPushButton::clicked, [&] {
    if (++clicks == 1) throw std::runtime_error("クリック");
  });
  window.show();
  QTest::mouseClick(button, Qt::LeftButton);
  QTest::mouseClick(button, Qt::LeftButton);
  QCOMPARE(clicks, 2);
  application->SetErrorOperator(nullptr);
}

}  // namespace rokuvane

ROKUVANE_TOOLKIT_TEST_MAIN(rokuvane::ApplicationTest)

#include "application_test.moc"

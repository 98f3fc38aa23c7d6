// The window toolkit: the scripted operator, the error box and the application's last net,
// window placement, the focus rules and the classic boxes.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <cerrno>
#include <fstream>
#include <new>
#include <stdexcept>

#include "forms/fixed_text_edit.h"
#include "store/file_error.h"
#include "store/output_file.h"
#include "support/temp_dir.h"
#include "support/toolkit/scripted_operator.h"
#include "support/toolkit/test_operator.h"
#include "toolkit/toolkit_fixture.h"
#include "ui/toolkit/amount_box.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/check_list.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/error_box.h"
#include "ui/toolkit/fixed_text_box.h"
#include "ui/toolkit/focus_entry.h"
#include "ui/toolkit/input_box_dialog.h"
#include "ui/toolkit/leave_check.h"
#include "ui/toolkit/qt_operator.h"
#include "ui/toolkit/text_box.h"
#include "ui/toolkit/time_box.h"
#include "ui/toolkit/window_position.h"

Q_DECLARE_METATYPE(rokuvane::CheckList::RefusedOrder)

namespace rokuvane {

using testing::CommitText;
using testing::MakeMessage;
using testing::TestWindow;

class ToolkitTest : public QObject {
  Q_OBJECT

 private slots:
  // QtOperator pieces
  void inputBoxDialog();
};

// ---- QtOperator pieces ----

void ToolkitTest::inputBoxDialog() {
  InputBoxDialog dialog("　今のコード:[ 5 ]を\r入力されたコードに変更します。", "コードNo.の変更",
                        "5");
  QCOMPARE(dialog.objectName(), QString("InputBox"));
  QCOMPARE(dialog.windowTitle(), QString("コードNo.の変更"));
  QCOMPARE(dialog.prompt_label()->text(),
           QString("　今のコード:[ 5 ]を\n入力されたコードに変更します。"));
  QCOMPARE(dialog.text_box()->selectedText(), QString("5"));
  dialog.text_box()->setText("8");
  dialog.accept();
  QCOMPARE(dialog.Answer(), std::string("8"));
  dialog.reject();
  QCOMPARE(dialog.Answer(), std::string());
}

}  // namespace rokuvane

ROKUVANE_TOOLKIT_TEST_MAIN(rokuvane::ToolkitTest)

#include "toolkit_test.moc"

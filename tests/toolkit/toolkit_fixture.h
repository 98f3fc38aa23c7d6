#pragma once
// What the toolkit's Qt tests share: a message as the operator seam shows it, a window of
// controls, text committed as the input method commits it, and the main that runs a test under
// the program's own application object (its translations, its last net for exceptions).

#include <QApplication>
#include <QInputMethodEvent>
#include <QString>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <string>
#include <utility>

#include "ui/toolkit/application.h"
#include "ui/toolkit/operator.h"

Q_DECLARE_METATYPE(rokuvane::MessageButtons)
Q_DECLARE_METATYPE(rokuvane::MessageAnswer)
Q_DECLARE_METATYPE(rokuvane::MessageIcon)
Q_DECLARE_METATYPE(rokuvane::DefaultButton)

namespace rokuvane::testing {

inline Message MakeMessage(std::string text, MessageButtons buttons = MessageButtons::kOk,
                           MessageIcon icon = MessageIcon::kNone,
                           DefaultButton default_button = DefaultButton::kFirst,
                           std::string title = "") {
  return {std::move(text), std::move(title), buttons, icon, default_button};
}

// A window holding the controls of one test, shown and active so that focus moves are real.
class TestWindow : public QWidget {
 public:
  TestWindow() { new QVBoxLayout(this); }
  template <typename Control>
  Control* Add(Control* control, const char* name) {
    control->setObjectName(name);
    layout()->addWidget(control);
    return control;
  }
  bool ShowActive() {
    show();
    activateWindow();
    return QTest::qWaitForWindowActive(this);
  }
};

inline void CommitText(QWidget* box, const QString& text) {
  QInputMethodEvent event;
  event.setCommitString(text);
  QApplication::sendEvent(box, &event);
}

}  // namespace rokuvane::testing

// As QTEST_MAIN, with the program's application object.
#define ROKUVANE_TOOLKIT_TEST_MAIN(TestClass)      \
  int main(int argc, char** argv) {                \
    rokuvane::Application application(argc, argv); \
    TestClass test;                                \
    return QTest::qExec(&test, argc, argv);        \
  }

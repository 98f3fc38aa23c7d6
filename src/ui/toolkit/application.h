#pragma once
// The program's application object. An exception that escapes an event handler ends up here and
// is shown with the standard error box; the program goes on. Handlers that can fail still catch
// at their own boundary (Guarded, error_box.h) so that they can tidy up; this is the last net.

#include <QApplication>

namespace rokuvane {

class Operator;

class Application : public QApplication {
  Q_OBJECT

 public:
  Application(int& argc, char** argv);

  // Who shows the error box; without one, the error goes to the standard error stream.
  void SetErrorOperator(Operator* op) { error_operator_ = op; }

  bool notify(QObject* receiver, QEvent* event) override;

 private:
  Operator* error_operator_ = nullptr;
};

}  // namespace rokuvane

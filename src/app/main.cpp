// The program: one main window at a time. When the window asks to start over (after a company
// change) it is unloaded and a new one runs the whole start-up again.

#include <QFont>
#include <QObject>
#include <memory>

#include "store/clock.h"
#include "store/settings.h"
#include "ui/main/f1input.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/qt_operator.h"
#include "ui/toolkit/session.h"

namespace rokuvane {
namespace {

// Keeps the one main window and replaces it when it asks to start over.
class MainWindowLoop : public QObject {
 public:
  explicit MainWindowLoop(Session& session) : session_(session) {}

  // Loads and shows a new main window; false when the program ends during start-up.
  bool Start() {
    window_ = std::make_unique<F1input>(session_);
    if (!window_->Load()) {
      window_.reset();
      return false;
    }
    // Queued: the old window is still inside its own event handler when it ends.
    connect(window_.get(), &F1input::ended, this, &MainWindowLoop::OnEnded, Qt::QueuedConnection);
    window_->show();
    return true;
  }

 private:
  void OnEnded() {
    const bool restart = window_ && window_->ending() == F1input::Ending::kRestart;
    // The old window goes first: it holds the single-copy lock that the new one takes.
    window_.reset();
    if (!restart || !Start()) QApplication::quit();
  }

  Session& session_;
  std::unique_ptr<F1input> window_;
};

}  // namespace
}  // namespace rokuvane

int main(int argc, char** argv) {
  rokuvane::Application app(argc, argv);
  // The main window is unloaded and made again on a restart; between the two no window is open.
  app.setQuitOnLastWindowClosed(false);
  // IPAGothic keeps the fixed pitch the forms are laid out for; Noto Sans CJK JP draws the
  // characters it lacks (𠮷, rarer kanji in names) instead of boxes.
  QFont font("IPAGothic", 10);
  font.setFamilies({"IPAGothic", "Noto Sans CJK JP"});
  app.setFont(font);

  const std::filesystem::path executable = rokuvane::CurrentExecutablePath();
  const std::filesystem::path program_dir = rokuvane::ProgramDirectory(executable);
  rokuvane::QtOperator op(program_dir);
  app.SetErrorOperator(&op);
  rokuvane::SystemClock clock;

  rokuvane::Session session;
  session.op = &op;
  session.clock = &clock;
  session.program_dir = program_dir;
  session.settings_path = rokuvane::SettingsFilePath(executable);

  rokuvane::MainWindowLoop loop(session);
  if (!loop.Start()) return 0;
  return app.exec();
}

// The program: one main window at a time. When the window asks to start over (after a company
// change) it is unloaded and a new one runs the whole start-up again.

#include <QFont>
#include <QFontDatabase>
#include <QIcon>
#include <QObject>
#include <QStringList>
#include <iostream>
#include <memory>
#include <optional>

#include "forms/installation_check.h"
#include "forms/program_directory_messages.h"
#include "store/clock.h"
#include "store/file_error.h"
#include "store/program_directory.h"
#include "store/settings.h"
#include "ui/main/f1input.h"
#include "ui/toolkit/application.h"
#include "ui/toolkit/help_pages.h"
#include "ui/toolkit/print_windows.h"
#include "ui/toolkit/program_module.h"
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

// `--check-installation`: the program directory was prepared; its data and the fonts the forms
// are laid out for are checked, and the findings printed. Exits 0 when everything is there.
int CheckInstallationAndExit(const ProgramLayout& layout) {
  const std::filesystem::path collection = HelpCollectionPath(layout.shipped_dir);
  InstallationReport report = CheckInstallation(layout, collection);
  std::error_code ignored;
  if (std::filesystem::is_regular_file(collection, ignored)) {
    // Opened as the help window opens it: read only, through Qt's SQLite driver, by the help
    // module, which is checked with it.
    std::string error;
    bool opens = false;
    try {
      opens = ProgramHelpPages().CheckCollection(collection, error);
    } catch (const FileError& module_error) {
      error = module_error.description();
    }
    if (!opens) {
      report.ok = false;
      report.lines.push_back("error: the help collection cannot be opened: " + error);
    }
  }
  // The print module is loaded as the first print loads it (with Qt Print Support and CUPS).
  try {
    ProgramPrintWindows();
    report.lines.push_back("print: " +
                           ModulePath(CurrentExecutablePath(), kPrintModuleFile).string());
  } catch (const FileError& module_error) {
    report.ok = false;
    report.lines.push_back("error: the print module cannot be loaded: " +
                           module_error.description());
  }
  if (QFontDatabase::families().contains(QStringLiteral("IPAGothic"))) {
    report.lines.push_back("font: IPAGothic");
  } else {
    report.ok = false;
    report.lines.push_back("error: the font IPAGothic is not installed");
  }
  for (const std::string& line : report.lines) std::cout << line << "\n";
  std::cout << (report.ok ? "installation: ok" : "installation: FAILED") << std::endl;
  return report.ok ? 0 : 1;
}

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

  // The menu entry and the window belong together on desktops that match them by this name.
  QGuiApplication::setDesktopFileName(QStringLiteral("org.rokuvane.Rokuvane"));
  // The installed icon; a program run from its build folder simply has none.
  QGuiApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("rokuvane")));
  const bool check_installation = app.arguments().contains(QStringLiteral("--check-installation"));

  const std::filesystem::path executable = rokuvane::CurrentExecutablePath();
  std::optional<rokuvane::ProgramLayout> layout;
  std::string failure;
  try {
    layout = rokuvane::ResolveProgramDirectory(executable, rokuvane::CurrentUserEnvironment());
  } catch (const rokuvane::ProgramDirectoryError& error) {
    failure = error.what();
  }
  if (check_installation) {
    if (!layout) {
      std::cout << "error: " << failure << "\ninstallation: FAILED" << std::endl;
      return 1;
    }
    return rokuvane::CheckInstallationAndExit(*layout);
  }
  // The help is shipped data: read where it was installed, never copied per user.
  rokuvane::QtOperator op(layout ? layout->shipped_dir : executable.parent_path());
  app.SetErrorOperator(&op);
  if (!layout) {
    op.ShowMessage({rokuvane::ProgramDirectoryFailureText(failure), "",
                    rokuvane::MessageButtons::kOk, rokuvane::MessageIcon::kCritical,
                    rokuvane::DefaultButton::kFirst});
    return 1;
  }
  // Said once: the note in the program directory keeps the file from being added again.
  if (!layout->added_rule_files.empty()) {
    op.ShowMessage({rokuvane::AddedRuleFilesText(layout->program_dir, layout->added_rule_files), "",
                    rokuvane::MessageButtons::kOk, rokuvane::MessageIcon::kInformation,
                    rokuvane::DefaultButton::kFirst});
  }
  rokuvane::SystemClock clock;

  rokuvane::Session session;
  session.op = &op;
  session.clock = &clock;
  session.program_dir = layout->program_dir;
  session.shipped_dir = layout->shipped_dir;
  session.settings_path = rokuvane::SettingsFilePath(layout->program_dir, executable);

  rokuvane::MainWindowLoop loop(session);
  if (!loop.Start()) return 0;
  return app.exec();
}

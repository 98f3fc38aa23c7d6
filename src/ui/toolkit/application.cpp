#include "ui/toolkit/application.h"

#include <cstdio>

#include "ui/toolkit/error_box.h"
#include "ui/toolkit/translations.h"

namespace rokuvane {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
  InstallQtTranslations(*this);
}

bool Application::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (...) {
    if (error_operator_ != nullptr) {
      ShowCurrentError(*error_operator_);
      return false;
    }
    try {
      throw;
    } catch (const std::exception& error) {
      std::fprintf(stderr, "Rokuvane: %s\n", ErrorMessage(error).text.c_str());
    } catch (...) {
      std::fputs("Rokuvane: an event handler failed\n", stderr);
    }
    return false;
  }
}

}  // namespace rokuvane

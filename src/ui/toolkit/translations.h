#pragma once
// Qt's own Japanese texts (the standard buttons はい, いいえ, キャンセル, the file dialogs), as on
// every Japanese desktop.

class QCoreApplication;

namespace rokuvane {

// Installs Qt's Japanese translations from Qt's translations folder; false when they are not
// installed, and the program goes on with Qt's English texts.
bool InstallQtTranslations(QCoreApplication& app);

}  // namespace rokuvane

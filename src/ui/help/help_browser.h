#pragma once
// The page view of the help window: a text browser that reads the help pages, their style sheet
// and their pictures from the help collection (qthelp:// addresses) instead of from files.

#include <QTextBrowser>

class QHelpEngineCore;

namespace rokuvane {

class HelpBrowser : public QTextBrowser {
  Q_OBJECT

 public:
  HelpBrowser(const QHelpEngineCore& engine, QWidget* parent = nullptr);

  QVariant loadResource(int type, const QUrl& name) override;

 private:
  const QHelpEngineCore& engine_;
};

}  // namespace rokuvane

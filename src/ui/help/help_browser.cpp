#include "ui/help/help_browser.h"

#include <QHelpEngineCore>
#include <QUrl>

namespace rokuvane {

HelpBrowser::HelpBrowser(const QHelpEngineCore& engine, QWidget* parent)
    : QTextBrowser(parent), engine_(engine) {
  // Every page link stays inside the collection; nothing is handed to a web browser.
  setOpenExternalLinks(false);
}

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
  if (name.scheme() != QLatin1String("qthelp")) return QTextBrowser::loadResource(type, name);
  const QByteArray data = engine_.fileData(name);
  // Pages and the style sheet are text; the browser takes pictures as raw bytes.
  if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource) {
    return QString::fromUtf8(data);
  }
  return data;
}

}  // namespace rokuvane

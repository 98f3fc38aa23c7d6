#include "ui/help/help_search.h"

#include <QHelpEngineCore>
#include <QTextDocument>
#include <algorithm>

namespace rokuvane {

void HelpPageSearch::LoadPages() {
  loaded_ = true;
  for (const QString& name_space : engine_.registeredDocumentations()) {
    for (const QUrl& url : engine_.files(name_space, QString(), QStringLiteral("html"))) {
      QTextDocument document;
      document.setHtml(QString::fromUtf8(engine_.fileData(url)));
      QString title = document.metaInformation(QTextDocument::DocumentTitle);
      if (title.isEmpty()) title = url.fileName();
      pages_.append({url, title, document.toPlainText()});
    }
  }
  // The collection lists its files in no particular order; the search lists its pages in a
  // stable one.
  std::stable_sort(pages_.begin(), pages_.end(),
                   [](const Page& a, const Page& b) { return a.url.path() < b.url.path(); });
}

QList<HelpPageHit> HelpPageSearch::Find(const QString& text) {
  const QString wanted = text.trimmed();
  if (wanted.isEmpty()) return {};
  if (!loaded_) LoadPages();
  QList<HelpPageHit> found;
  for (const Page& page : pages_) {
    const int hits = static_cast<int>(page.words.count(wanted, Qt::CaseInsensitive) +
                                      page.title.count(wanted, Qt::CaseInsensitive));
    if (hits > 0) found.append({page.url, page.title, hits});
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const HelpPageHit& a, const HelpPageHit& b) { return a.hits > b.hits; });
  return found;
}

}  // namespace rokuvane

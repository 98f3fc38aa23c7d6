#pragma once
// The search of the help window: finds a text in the words of every help page, not only in the
// keyword index. Japanese is written without spaces between words, so the pages are searched for
// the text itself rather than for whole words.

#include <QList>
#include <QString>
#include <QUrl>

class QHelpEngineCore;

namespace rokuvane {

struct HelpPageHit {
  QUrl url;
  QString title;
  int hits = 0;  // how often the text occurs on the page
};

class HelpPageSearch {
 public:
  explicit HelpPageSearch(QHelpEngineCore& engine) : engine_(engine) {}

  // The pages that contain `text` (letter case ignored), most hits first, then in page order;
  // nothing for a blank text.
  QList<HelpPageHit> Find(const QString& text);

 private:
  struct Page {
    QUrl url;
    QString title;
    QString words;  // the page as plain text
  };
  void LoadPages();

  QHelpEngineCore& engine_;  // its file list is not a const query
  QList<Page> pages_;
  bool loaded_ = false;
};

}  // namespace rokuvane

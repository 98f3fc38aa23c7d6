#pragma once
// The help window: the program's help pages from the Qt Help collection help/rokuvane.qhc in the
// program directory, with the contents ("目次"), the keyword index ("ｷｰﾜｰﾄﾞで検索"), a search of
// the page texts ("検索") and the page beside them. Numbered topics (6 the company master, 7 the
// employee master) are identifiers of the collection ("topic6", "topic7").
//
// It is one window for the whole program and blocks nothing: the operator reads it beside the
// window being worked in, also beside a modal master window.

#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>

#include "ui/help/help_search.h"
#include "ui/toolkit/help_pages.h"

struct QHelpLink;
class QHelpContentWidget;
class QHelpEngine;
class QHelpIndexWidget;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QUrl;

namespace rokuvane {

class HelpBrowser;
class Operator;

class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  // The window over the collection; nullptr, with `error` set, when the collection cannot be
  // read. Nothing is written into the collection.
  static std::unique_ptr<HelpWindow> Open(const std::filesystem::path& collection,
                                          std::string& error);
  ~HelpWindow() override;

  const std::filesystem::path& collection() const { return collection_; }

  // The contents, on the first page.
  void ShowContents();
  // The keyword index with `keyword` typed in; a keyword of the index also shows its page.
  void ShowKeywordIndex(const QString& keyword);
  // The page of a numbered topic; false (and the contents shown) when there is no such topic.
  bool ShowTopic(int number);
  void ShowPage(const QUrl& url);
  // The search tab with `text` searched for; returns the number of pages found.
  int SearchPages(const QString& text);

  QUrl CurrentPage() const;
  QUrl FirstPage() const;

 private:
  HelpWindow(std::unique_ptr<QHelpEngine> engine, std::filesystem::path collection);
  void Build();
  void ShowFirstDocument(const QList<QHelpLink>& documents);
  // `page` is the page being shown, which the browser reports before its source() follows.
  void SyncContents(QUrl page);

  std::unique_ptr<QHelpEngine> engine_;
  std::filesystem::path collection_;
  HelpPageSearch search_;
  QTabWidget* tabs_ = nullptr;
  QHelpContentWidget* contents_ = nullptr;
  QLineEdit* keyword_ = nullptr;
  QHelpIndexWidget* index_ = nullptr;
  QLineEdit* search_text_ = nullptr;
  QListWidget* search_results_ = nullptr;
  HelpBrowser* browser_ = nullptr;
};

// Opens the program's help window at a topic (Operator::OpenHelp): "" the contents,
// kHelpKeywordIndex the keyword index with nothing typed in, digits a numbered topic, any other
// text a keyword. A missing or unreadable collection is reported through `op`, and the program
// goes on without help. Returns the window shown, or nullptr.
HelpWindow* OpenHelpAt(Operator& op, const std::filesystem::path& program_dir,
                       const std::string& topic);

}  // namespace rokuvane

#include "ui/help/help_window.h"

#include <QApplication>
#include <QHelpContentWidget>
#include <QHelpEngine>
#include <QHelpIndexWidget>
#include <QHelpLink>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/help/help_browser.h"
#include "ui/toolkit/controls.h"
#include "ui/toolkit/operator.h"
#include "ui/toolkit/qt_text.h"
#include "ui/toolkit/window_position.h"

namespace rokuvane {
namespace {

// The namespace and folder of rokuvane.qhp: every page is qthelp://rokuvane.help/doc/<page>.
constexpr char kFirstPage[] = "qthelp://rokuvane.help/doc/index.html";

bool IsTopicNumber(const std::string& topic) {
  return !topic.empty() && topic.size() <= 4 &&
         std::all_of(topic.begin(), topic.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A tab of a caption line over a box and a list.
QWidget* SearchTab(const char* caption, QLineEdit* box, QWidget* list) {
  auto* tab = new QWidget;
  auto* column = new QVBoxLayout(tab);
  column->setContentsMargins(4, 6, 4, 4);
  auto* label = new QLabel(QText(caption), tab);
  label->setBuddy(box);
  column->addWidget(label);
  column->addWidget(box);
  column->addWidget(list, 1);
  return tab;
}

}  // namespace

std::unique_ptr<HelpWindow> HelpWindow::Open(const std::filesystem::path& collection,
                                             std::string& error) {
  auto engine = std::make_unique<QHelpEngine>(QString::fromStdString(collection.string()));
  // The program directory may be read-only; the help only reads the collection.
  engine->setReadOnly(true);
  if (!engine->setupData()) {
    error = StdText(engine->error());
    return nullptr;
  }
  if (engine->registeredDocumentations().isEmpty()) {
    error = "ヘルプのページが登録されていません。";
    return nullptr;
  }
  return std::unique_ptr<HelpWindow>(new HelpWindow(std::move(engine), collection));
}

HelpWindow::HelpWindow(std::unique_ptr<QHelpEngine> engine, std::filesystem::path collection)
    : engine_(std::move(engine)), collection_(std::move(collection)), search_(*engine_) {
  setObjectName("HelpWindow");
  setWindowTitle(QText("Rokuvane ヘルプ"));
  Build();
  ShowPage(FirstPage());
  resize(980, 680);
}

HelpWindow::~HelpWindow() = default;

void HelpWindow::Build() {
  tabs_ = Named(new QTabWidget, "HelpTabs");

  contents_ = Named(engine_->contentWidget(), "HelpContents");
  contents_->setHeaderHidden(true);
  tabs_->addTab(contents_, QText("目次"));

  keyword_ = Named(new QLineEdit, "HelpKeyword");
  index_ = Named(engine_->indexWidget(), "HelpIndex");
  tabs_->addTab(SearchTab("探したい語を入力してください(&W):", keyword_, index_),
                QText("ｷｰﾜｰﾄﾞで検索"));

  search_text_ = Named(new QLineEdit, "HelpSearchText");
  search_results_ = Named(new QListWidget, "HelpSearchResults");
  tabs_->addTab(SearchTab("ページの中の語句(&S):", search_text_, search_results_), QText("検索"));

  browser_ = Named(new HelpBrowser(*engine_), "HelpBrowser");

  auto* splitter = new QSplitter(Qt::Horizontal, this);
  splitter->addWidget(tabs_);
  splitter->addWidget(browser_);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({310, 650});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(splitter);

  // The contents open a page with one click, as the keyword list and the search results do.
  auto open_content = [this](const QModelIndex& at) {
    if (QHelpContentItem* item = engine_->contentModel()->contentItemAt(at)) ShowPage(item->url());
  };
  connect(contents_, &QHelpContentWidget::clicked, this, open_content);
  connect(contents_, &QHelpContentWidget::linkActivated, this, &HelpWindow::ShowPage);
  connect(engine_->contentModel(), &QHelpContentModel::contentsCreated, this,
          [this] { SyncContents(CurrentPage()); });

  connect(keyword_, &QLineEdit::textChanged, index_,
          [this](const QString& text) { index_->filterIndices(text); });
  connect(keyword_, &QLineEdit::returnPressed, index_, &QHelpIndexWidget::activateCurrentItem);
  connect(index_, &QHelpIndexWidget::clicked, index_, &QHelpIndexWidget::activateCurrentItem);
  connect(index_, &QHelpIndexWidget::documentActivated, this,
          [this](const QHelpLink& document) { ShowPage(document.url); });
  connect(index_, &QHelpIndexWidget::documentsActivated, this,
          [this](const QList<QHelpLink>& documents) { ShowFirstDocument(documents); });
  // The index is built after the window opens; a keyword typed in by then is applied to it.
  connect(engine_->indexModel(), &QHelpIndexModel::indexCreated, index_,
          [this] { index_->filterIndices(keyword_->text()); });

  connect(search_text_, &QLineEdit::textChanged, this, &HelpWindow::SearchPages);
  auto open_hit = [this](QListWidgetItem* item) {
    ShowPage(item->data(Qt::UserRole).toUrl());
    browser_->find(search_text_->text().trimmed());
  };
  connect(search_results_, &QListWidget::itemClicked, this, open_hit);
  connect(search_results_, &QListWidget::itemActivated, this, open_hit);

  connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::SyncContents);
}

QUrl HelpWindow::FirstPage() const { return QUrl(QText(kFirstPage)); }

QUrl HelpWindow::CurrentPage() const { return browser_->source(); }

void HelpWindow::ShowPage(const QUrl& url) {
  if (!url.isValid()) return;
  browser_->setSource(url);
}

void HelpWindow::ShowFirstDocument(const QList<QHelpLink>& documents) {
  if (!documents.isEmpty()) ShowPage(documents.first().url);
}

void HelpWindow::ShowContents() {
  tabs_->setCurrentIndex(0);
  ShowPage(FirstPage());
}

void HelpWindow::ShowKeywordIndex(const QString& keyword) {
  tabs_->setCurrentIndex(1);
  keyword_->setText(keyword);
  keyword_->selectAll();
  keyword_->setFocus();
  if (!keyword.isEmpty()) ShowFirstDocument(engine_->documentsForKeyword(keyword));
}

bool HelpWindow::ShowTopic(int number) {
  const QList<QHelpLink> documents =
      engine_->documentsForIdentifier(QStringLiteral("topic%1").arg(number));
  if (documents.isEmpty()) {
    ShowContents();
    return false;
  }
  tabs_->setCurrentIndex(0);
  ShowFirstDocument(documents);
  return true;
}

int HelpWindow::SearchPages(const QString& text) {
  tabs_->setCurrentIndex(2);
  if (search_text_->text() != text) search_text_->setText(text);  // sends textChanged again
  search_results_->clear();
  const QList<HelpPageHit> hits = search_.Find(text);
  for (const HelpPageHit& hit : hits) {
    auto* item = new QListWidgetItem(hit.title, search_results_);
    item->setData(Qt::UserRole, hit.url);
  }
  return static_cast<int>(hits.size());
}

void HelpWindow::SyncContents(QUrl page) {
  // The contents follow the page shown, so the reader sees where the page belongs.
  page.setFragment(QString());
  const QModelIndex at = contents_->indexOf(page);
  if (at.isValid()) contents_->setCurrentIndex(at);
}

HelpWindow* OpenHelpAt(Operator& op, const std::filesystem::path& program_dir,
                       const std::string& topic) {
  // One window for the whole program; it goes with the program's end.
  static QPointer<HelpWindow> shared;
  static bool ends_with_program = false;
  if (!ends_with_program) {
    ends_with_program = true;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [] { delete shared.data(); });
  }

  const std::filesystem::path collection = HelpCollectionPath(program_dir);
  if (shared && shared->collection() != collection) delete shared.data();
  if (!shared) {
    std::error_code ignored;
    if (!std::filesystem::is_regular_file(collection, ignored)) {
      op.ShowMessage({std::string(kHelpMissingMessage) + "\r" + collection.string(),
                      kHelpMessageTitle, MessageButtons::kOk, MessageIcon::kExclamation,
                      DefaultButton::kFirst});
      return nullptr;
    }
    std::string error;
    std::unique_ptr<HelpWindow> window = HelpWindow::Open(collection, error);
    if (!window) {
      op.ShowMessage(HelpUnreadableMessage(collection.string(), error));
      return nullptr;
    }
    shared = window.release();
    shared->setAttribute(Qt::WA_DeleteOnClose);
    CentreOnScreen(*shared);
  }

  // A modal window blocks every window but its own children: the help opened from a modal
  // master window is made its child, so that it can be read and scrolled beside it.
  QWidget* owner = QApplication::activeModalWidget();
  if (owner == shared) owner = nullptr;
  if (shared->parentWidget() != owner) {
    const QPoint at = shared->pos();
    shared->setParent(owner, Qt::Window);
    shared->move(at);
  }

  if (topic.empty()) {
    shared->ShowContents();
  } else if (topic == kHelpKeywordIndex) {
    shared->ShowKeywordIndex(QString());
  } else if (IsTopicNumber(topic)) {
    shared->ShowTopic(std::stoi(topic));
  } else {
    shared->ShowKeywordIndex(QText(topic));
  }
  shared->show();
  shared->raise();
  shared->activateWindow();
  return shared;
}

}  // namespace rokuvane

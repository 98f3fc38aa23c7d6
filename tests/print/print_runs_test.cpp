#include "print/print_runs.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "print/recording_printer.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using testing::TempDir;

struct StoredCard {
  std::int16_t code;
  std::int16_t month;
  std::int16_t ku;
};

// Cards written in file order; code 0 is a removed card.
void WriteCards(CardFiles& files, const std::vector<StoredCard>& cards) {
  std::int64_t n = 0;
  for (const StoredCard& stored : cards) {
    CardRecord card;
    card.Code = stored.code;
    card.Tuki = stored.month;
    card.ku = stored.ku;
    ++n;
    files.data().Write(n, EncodeCardRecord(card));
    files.index().Write(n, EncodeCardIndexEntry(IndexEntryOf(card)));
  }
}

// Report bodies and captions that write one line each into the same log, so the order of
// captions and pages is seen whole.
class RunLog {
 public:
  explicit RunLog(RecordingPrinter& printer) : printer_(printer) {}

  ReportBodies Bodies() {
    ReportBodies bodies;
    bodies.PrintPaySheet = [this](const CardRecord& card, MonthlyRun& run) {
      // The run has set the printer up for the sheets before the first one.
      EXPECT_EQ(printer_.Scale(), ScaleMode::kMillimetres);
      EXPECT_EQ(printer_.DrawWidth(), 3);
      EXPECT_EQ(printer_.FontName(), kGothicFont);
      EXPECT_GT(run.page.PageW, 0);
      lines.push_back("sheet " + std::to_string(card.Code));
    };
    bodies.PrintPaymentList = [this](MonthlyRun& run) {
      lines.push_back("list page " + std::to_string(run.page_counter) + " of " +
                      std::to_string(run.cards.size()) + " cards, month " + run.month_text);
      run.page_counter += 2;  // the list's own pages
    };
    bodies.PrintPayLedger = [this](std::int16_t month, MonthlyRun&) {
      lines.push_back("ledger " + std::to_string(month));
    };
    bodies.PrintPersonalLedger = [this](std::int16_t code) {
      lines.push_back("personal " + std::to_string(code));
    };
    bodies.PrintLegalLedger = [this](std::int16_t month, MonthlyRun&) {
      lines.push_back("legal ledger " + std::to_string(month));
    };
    bodies.PrintLegalPersonalLedger = [this](std::int16_t code) {
      lines.push_back("legal personal " + std::to_string(code));
    };
    return bodies;
  }
  ShowCaption Caption() {
    return [this](const std::string& caption) { lines.push_back(caption); };
  }

  std::vector<std::string> lines;

 private:
  RecordingPrinter& printer_;
};

class MonthlyPrintTest : public ::testing::Test {
 protected:
  MonthlyPrintTest() : files_(dir_.path()) {
    // April: codes 30 (hourly), 10 (fixed), 20 (daily), a removed card and a card of code 10
    // in May; a damaged card of code 40 with a class that is none.
    WriteCards(files_, {{30, 4, kPayHourly},
                        {10, 4, kPayFixed},
                        {0, 4, kPayFixed},
                        {10, 5, kPayFixed},
                        {20, 4, kPayDaily},
                        {40, 4, 9}});
    choice_.month = 4;
    choice_.month_text = "4";
  }

  MonthlyPrintResult Run() {
    return RunMonthlyPrint(printer_, files_, choice_, log_.Bodies(), log_.Caption());
  }

  TempDir dir_;
  CardFiles files_;
  RecordingPrinter printer_;
  RunLog log_{printer_};
  MonthlyPrintChoice choice_;
};

TEST_F(MonthlyPrintTest, PrintsTheCheckedClassesInCodeOrderThenTheListAndTheLedger) {
  // The defaults: the sheets of every class, the list and the ledger.
  EXPECT_EQ(Run(), MonthlyPrintResult::kPrinted);
  EXPECT_EQ(log_.lines, (std::vector<std::string>{
                            "印刷：給与計算書印刷中:1/4",
                            "sheet 10",
                            "印刷：給与計算書印刷中:2/4",
                            "sheet 20",
                            "印刷：給与計算書印刷中:3/4",
                            "sheet 30",
                            "印刷：給与計算書印刷中:4/4",
                            "印刷：給与支払い一覧表印刷中",
                            "list page 1 of 4 cards, month 4",
                            "印刷：給与台帳印刷中",
                            "ledger 4",
                        }));
  EXPECT_EQ(printer_.EndedDocuments(), 1);
}

TEST_F(MonthlyPrintTest, SelectedEmployeesOnlyIgnoresThePayClasses) {
  choice_.items.OpKeisan = SheetScope::kSelected;
  choice_.items.Check1 = {false, false, false};
  choice_.items.Itiran = false;
  choice_.items.Daicho = false;
  choice_.SelectedCodes = {40, 10, 99};
  EXPECT_EQ(Run(), MonthlyPrintResult::kPrinted);
  std::vector<std::string> sheets;
  for (const std::string& line : log_.lines) {
    if (line.starts_with("sheet")) sheets.push_back(line);
  }
  EXPECT_EQ(sheets, (std::vector<std::string>{"sheet 10", "sheet 40"}));
  EXPECT_EQ(printer_.EndedDocuments(), 1);
}

TEST_F(MonthlyPrintTest, WithoutTheSheetsNoSheetPrintsWhateverTheScope) {
  for (SheetScope scope : {SheetScope::kPayClasses, SheetScope::kSelected}) {
    log_.lines.clear();
    choice_.items.Keisan = false;
    choice_.items.OpKeisan = scope;
    choice_.items.Check1 = {true, true, true};
    choice_.SelectedCodes = {10, 20, 30, 40};
    choice_.items.Itiran = false;
    EXPECT_EQ(Run(), MonthlyPrintResult::kPrinted);
    EXPECT_EQ(log_.lines.back(), "ledger 4");
    for (const std::string& line : log_.lines) EXPECT_FALSE(line.starts_with("sheet")) << line;
  }
}

TEST_F(MonthlyPrintTest, NothingChosenPrintsNothingAndEndsNoDocument) {
  choice_.items.Check1 = {false, false, false};
  choice_.items.Itiran = false;
  choice_.items.Daicho = false;
  EXPECT_EQ(Run(), MonthlyPrintResult::kNothingPrinted);
  EXPECT_EQ(log_.lines.size(), 4u) << "only the progress captions";
  EXPECT_EQ(printer_.EndedDocuments(), 0);
}

TEST_F(MonthlyPrintTest, TheLegalItemsChooseTheWageLedger) {
  choice_.items.Keisan = false;
  choice_.items.Itiran = false;
  choice_.items.Houtei = true;
  EXPECT_EQ(Run(), MonthlyPrintResult::kPrinted);
  EXPECT_EQ(log_.lines,
            (std::vector<std::string>{"印刷：給与計算書印刷中:1/4", "印刷：給与計算書印刷中:2/4",
                                      "印刷：給与計算書印刷中:3/4", "印刷：給与計算書印刷中:4/4",
                                      "印刷：給与台帳（法定項目）印刷中", "legal ledger 4"}));
}

TEST_F(MonthlyPrintTest, AMonthWithoutCardsStopsBeforeSettingThePrinterUp) {
  choice_.month = 6;
  choice_.items.Check1 = {false, false, false};
  choice_.items.Itiran = false;  // only the ledger
  EXPECT_EQ(Run(), MonthlyPrintResult::kNoCards);
  EXPECT_TRUE(log_.lines.empty());
  EXPECT_EQ(printer_.EndedDocuments(), 0);
  EXPECT_EQ(printer_.Scale(), ScaleMode::kTwips);
  EXPECT_EQ(printer_.DrawWidth(), 1);
}

TEST_F(MonthlyPrintTest, TheListStartsOnPageOneAndTheLedgerSeesItsCount) {
  choice_.items.Check1 = {false, false, false};
  ReportBodies bodies = log_.Bodies();
  int ledger_saw = 0;
  bodies.PrintPayLedger = [&](std::int16_t, MonthlyRun& run) { ledger_saw = run.page_counter; };
  EXPECT_EQ(RunMonthlyPrint(printer_, files_, choice_, bodies, log_.Caption()),
            MonthlyPrintResult::kPrinted);
  EXPECT_EQ(ledger_saw, 3);
}

// A run that fails half way leaves no half document for the next run to continue.
TEST_F(MonthlyPrintTest, AFailedRunDropsItsDocument) {
  ReportBodies bodies = log_.Bodies();
  bodies.PrintPaySheet = [&](const CardRecord& card, MonthlyRun&) {
    printer_.PrintText("sheet " + std::to_string(card.Code));
    if (card.Code == 30) throw std::runtime_error("cancelled");
  };
  EXPECT_THROW(RunMonthlyPrint(printer_, files_, choice_, bodies, log_.Caption()),
               std::runtime_error);
  EXPECT_TRUE(printer_.Pages().empty());
  EXPECT_EQ(printer_.EndedDocuments(), 0);

  bodies.PrintPaySheet = [&](const CardRecord& card, MonthlyRun&) {
    printer_.PrintText("again " + std::to_string(card.Code));
  };
  EXPECT_EQ(RunMonthlyPrint(printer_, files_, choice_, bodies, log_.Caption()),
            MonthlyPrintResult::kPrinted);
  const std::vector<RecordedPage> pages = printer_.Pages();
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].texts.front().text, "again 10");
}

TEST(SheetChosen, ByClassAndBySelection) {
  MonthlyPrintChoice choice;
  choice.items.Check1 = {true, false, true};
  CardRecord card;
  card.Code = 5;
  const std::vector<std::pair<std::int16_t, bool>> by_class = {
      {0, true}, {1, false}, {2, true}, {3, false}, {-1, false}, {32767, false}};
  for (const auto& [ku, chosen] : by_class) {
    card.ku = ku;
    EXPECT_EQ(SheetChosen(card, choice), chosen) << ku;
  }
  card.ku = 1;
  choice.items.OpKeisan = SheetScope::kSelected;
  EXPECT_FALSE(SheetChosen(card, choice));
  choice.SelectedCodes = {4, 5};
  EXPECT_TRUE(SheetChosen(card, choice));
  choice.items.Keisan = false;
  EXPECT_FALSE(SheetChosen(card, choice));
}

TEST(PersonalLedgers, EachCodeInItsOrderThenOneDocument) {
  RecordingPrinter printer;
  RunLog log(printer);
  RunPersonalLedgers(printer, {3, 8, 12}, log.Bodies(), log.Caption());
  EXPECT_EQ(log.lines, (std::vector<std::string>{
                           "印刷：一人別給与台帳印刷中:1/3",
                           "personal 3",
                           "印刷：一人別給与台帳印刷中:2/3",
                           "personal 8",
                           "印刷：一人別給与台帳印刷中:3/3",
                           "personal 12",
                       }));
  EXPECT_EQ(printer.EndedDocuments(), 1);

  log.lines.clear();
  RunPersonalLedgers(printer, {8, 3}, log.Bodies(), log.Caption(), true);
  EXPECT_EQ(log.lines, (std::vector<std::string>{
                           "印刷：一人別給与台帳（法定項目）印刷中:1/2",
                           "legal personal 8",
                           "印刷：一人別給与台帳（法定項目）印刷中:2/2",
                           "legal personal 3",
                       }));
  EXPECT_EQ(printer.EndedDocuments(), 2);
}

}  // namespace
}  // namespace rokuvane

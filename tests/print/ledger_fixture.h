#pragma once
// What the tests of both ledgers start from: a year folder the cards are added to, the printer
// they print on, and the columns as the ledger measures them.

#include <gtest/gtest.h>

#include <cstdint>

#include "print/ledger_columns.h"
#include "print/recording_printer.h"
#include "store/card_files.h"
#include "store/card_record.h"
#include "support/temp_dir.h"

namespace rokuvane::testing {

class LedgerFixture : public ::testing::Test {
 protected:
  // The card and its index entry after those added before.
  void Add(const CardRecord& card) {
    ++written_;
    files_.data().Write(written_, EncodeCardRecord(card));
    files_.index().Write(written_, EncodeCardIndexEntry(IndexEntryOf(card)));
  }
  // The columns as the ledger measures them: the table font at the recording printer's metrics.
  static LedgerColumns Columns(const LedgerLayout& layout = kPayLedgerLayout) {
    RecordingPrinter measure;
    measure.SetScale(ScaleMode::kMillimetres);
    measure.SetFontName(kGothicFont);
    return LedgerColumns(measure, layout);
  }

  TempDir dir_;
  CardFiles files_{dir_.path()};
  std::int64_t written_ = 0;
  RecordingPrinter printer_;
};

}  // namespace rokuvane::testing

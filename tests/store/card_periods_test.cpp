// The cards of a year folder as the periods they cover, read without writing anything.

#include "store/card_periods.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/card_files.h"
#include "store/card_record.h"
#include "store/record_file.h"
#include "support/file_bytes.h"
#include "support/old_layouts.h"
#include "support/temp_dir.h"

namespace rokuvane {
namespace {

using testing::ReadFileBytes;

CardRecord Card(std::int16_t code, std::int16_t month, std::int16_t sime, const char* name) {
  CardRecord card;
  card.Code = code;
  card.Tuki = month;
  card.Sime = sime;
  card.Dan = 15;
  card.Nama = name;
  card.Ver = "131";  // as registered
  return card;
}

class CardPeriodsTest : public ::testing::Test {
 protected:
  std::filesystem::path Folder() const { return dir_.path() / "2026"; }
  // Card n and index entry n as given, whatever they say.
  void Put(std::int64_t n, const CardRecord& card, CardIndexEntry entry) {
    std::filesystem::create_directories(Folder());
    RecordFile cards(Folder() / kCardDataFileName, kCardRecordSize);
    RecordFile index(Folder() / kCardIndexFileName, kCardIndexEntrySize);
    cards.Write(n, EncodeCardRecord(card));
    index.Write(n, EncodeCardIndexEntry(entry));
  }

  testing::TempDir dir_;
};

TEST_F(CardPeriodsTest, AMissingFolderHasNoCardsAndIsNotCreated) {
  EXPECT_TRUE(ReadCardPeriods(Folder(), 2026).empty());
  EXPECT_FALSE(std::filesystem::exists(Folder()));
}

TEST_F(CardPeriodsTest, CardsWhoseIndexAgreesInTheirFilesOrder) {
  Put(1, Card(1, 12, 20, "山田　太郎  "), {1, 12});
  Put(2, Card(2, 11, 31, ""), {2, 11});
  Put(3, Card(3, 12, 20, "X"), {3, 11});  // the index says another month: left out
  Put(4, Card(4, 13, 20, "Y"), {4, 13});  // no month of a year
  const std::string cards_before = ReadFileBytes(Folder() / kCardDataFileName);
  const std::string index_before = ReadFileBytes(Folder() / kCardIndexFileName);
  EXPECT_EQ(ReadCardPeriods(Folder(), 2026),
            (std::vector<StoredCardPeriod>{{2026, 12, 1, "山田　太郎", 20, 15},
                                           {2026, 11, 2, "", 31, 15}}));
  EXPECT_EQ(ReadFileBytes(Folder() / kCardDataFileName), cards_before);
  EXPECT_EQ(ReadFileBytes(Folder() / kCardIndexFileName), index_before);
}

TEST_F(CardPeriodsTest, ACardPastTheIndexGoesByItsOwnMonth) {
  Put(1, Card(1, 12, 20, "A"), {1, 12});
  RecordFile(Folder() / kCardIndexFileName, kCardIndexEntrySize).Truncate(0);
  EXPECT_EQ(ReadCardPeriods(Folder(), 2026),
            (std::vector<StoredCardPeriod>{{2026, 12, 1, "A", 20, 15}}));
}

TEST_F(CardPeriodsTest, AnOlderLayoutIsConvertedInMemoryOnly) {
  std::filesystem::create_directories(Folder());
  testing::OldCard december;
  december.code = 7;
  december.tuki = 12;
  december.nama = "鈴木";
  testing::OldCard damaged = december;
  damaged.tuki = 0;
  const std::string old = testing::OldCardRecord(december, testing::kOldCard1524) +
                          testing::OldCardRecord(damaged, testing::kOldCard1524);
  testing::WriteFileBytes(Folder() / kCardDataFileName, old);
  // Older cards close at the month end with 15 first-table rows.
  EXPECT_EQ(ReadCardPeriods(Folder(), 2026),
            (std::vector<StoredCardPeriod>{{2026, 12, 7, "鈴木", 31, 15}}));
  EXPECT_EQ(ReadFileBytes(Folder() / kCardDataFileName), old);
  EXPECT_FALSE(std::filesystem::exists(Folder() / kCardIndexFileName));
  EXPECT_FALSE(std::filesystem::exists(Folder() / "CaData.096"));
}

}  // namespace
}  // namespace rokuvane

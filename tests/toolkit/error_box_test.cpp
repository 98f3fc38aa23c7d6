// The error box: its text, the message of a file error, of an output file and of run-time
// errors, and a guarded handler that shows the error and goes on.

#include "ui/toolkit/error_box.h"

#include <QString>
#include <QTest>
#include <cerrno>
#include <new>
#include <stdexcept>
#include <string>

#include "store/file_error.h"
#include "store/output_file.h"
#include "support/toolkit/test_operator.h"
#include "toolkit/toolkit_fixture.h"

namespace rokuvane {

using testing::MakeMessage;

class ErrorBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void errorBoxText_data();
  void errorBoxText();
  void errorMessageOfFileErrorAndCancelledPrint();
  void errorMessageOfAnOutputFile();
  void errorMessageOfRunTimeErrors_data();
  void errorMessageOfRunTimeErrors();
  void guardedShowsTheErrorAndGoesOn();
};

void ErrorBoxTest::errorBoxText_data() {
  QTest::addColumn<int>("number");
  QTest::addColumn<QString>("source");
  QTest::addColumn<QString>("description");
  QTest::addColumn<QString>("text");
  QTest::newRow("file not found")
      << 53 << "/data/2024/CaData.rkv"
      << "No such file or directory"
      << "エラー番号  53/data/2024/CaData.rkv でエラーが発生しました。 \rNo such file or directory";
  QTest::newRow("negative number has its sign, no blank")
      << -2147 << "Rokuvane"
      << "x"
      << "エラー番号 -2147Rokuvane でエラーが発生しました。 \rx";
  QTest::newRow("zero") << 0 << ""
                        << ""
                        << "エラー番号  0 でエラーが発生しました。 \r";
}

void ErrorBoxTest::errorBoxText() {
  QFETCH(int, number);
  QFETCH(QString, source);
  QFETCH(QString, description);
  QFETCH(QString, text);
  QCOMPARE(
      QString::fromStdString(ErrorBoxText(number, source.toStdString(), description.toStdString())),
      text);
}

void ErrorBoxTest::errorMessageOfFileErrorAndCancelledPrint() {
  Message shown = ErrorMessage(FileError(kErrPermissionDenied, "Jyugyo.mas", "書き込めません。"));
  QVERIFY(shown ==
          MakeMessage("エラー番号  70Jyugyo.mas でエラーが発生しました。 \r書き込めません。",
                      MessageButtons::kOk, MessageIcon::kCritical, DefaultButton::kFirst,
                      "エラー"));
  Message cancelled = ErrorMessage(FileError(kErrPrinter, "Printer", "cancelled"));
  QVERIFY(cancelled == MakeMessage("キャンセルされました。"));
}

// A file the operator named for output: the problem and the file, no error number.
void ErrorBoxTest::errorMessageOfAnOutputFile() {
  Message full = ErrorMessage(OutputFileError(kErrDiskFull, "/home/a/明細.csv", kDiskFullText));
  QVERIFY(full == MakeMessage("ディスクの空きが足りません: /home/a/明細.csv", MessageButtons::kOk,
                              MessageIcon::kExclamation, DefaultButton::kFirst, "エラー"));
  Message refused =
      ErrorMessage(OutputFileError(kErrPathFileAccess, "/data/2024/CaData.rkv", kKeptFileRefusal));
  QVERIFY(refused ==
          MakeMessage("Rokuvaneのデータファイルには書き込めません: /data/2024/CaData.rkv",
                      MessageButtons::kOk, MessageIcon::kExclamation, DefaultButton::kFirst,
                      "エラー"));
  // The same full disk in a record file is an unexpected error, in the error box.
  Message record = ErrorMessage(FileErrorFromErrno(ENOSPC, "/data/2024/CaData.rkv"));
  QVERIFY(record == MakeMessage("エラー番号  61/data/2024/CaData.rkv でエラーが発生しました。 \r"
                                "ディスクの空きが足りません",
                                MessageButtons::kOk, MessageIcon::kCritical, DefaultButton::kFirst,
                                "エラー"));
}

void ErrorBoxTest::errorMessageOfRunTimeErrors_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("text");
  QTest::newRow("out of memory")
      << 0 << "エラー番号  7Rokuvane でエラーが発生しました。 \rメモリが不足しています。";
  QTest::newRow("out of range") << 1
                                << "エラー番号  9Rokuvane でエラーが発生しました。 \rvector index";
  QTest::newRow("overflow") << 2 << "エラー番号  6Rokuvane でエラーが発生しました。 \rtoo big";
  QTest::newRow("other") << 3 << "エラー番号  5Rokuvane でエラーが発生しました。 \rbad call";
  QTest::newRow("without a description") << 4
                                         << "エラー番号  5Rokuvane でエラーが発生しました。 \r"
                                            "プロシージャの呼び出し、または引数が不正です。";
}

void ErrorBoxTest::errorMessageOfRunTimeErrors() {
  QFETCH(int, kind);
  QFETCH(QString, text);
  Message shown;
  switch (kind) {
    case 0:
      shown = ErrorMessage(std::bad_alloc());
      break;
    case 1:
      shown = ErrorMessage(std::out_of_range("vector index"));
      break;
    case 2:
      shown = ErrorMessage(std::overflow_error("too big"));
      break;
    case 3:
      shown = ErrorMessage(std::invalid_argument("bad call"));
      break;
    default:
      shown = ErrorMessage(std::runtime_error(""));
      break;
  }
  QCOMPARE(QString::fromStdString(shown.text), text);
  QCOMPARE(shown.title, std::string("エラー"));
  QCOMPARE(shown.icon, MessageIcon::kCritical);
}

void ErrorBoxTest::guardedShowsTheErrorAndGoesOn() {
  TestOperator op;
  op.ExpectMessage(TextMatch::Containing(" 76kaisya.mas でエラーが発生しました。"))
      .ExpectMessage("エラー番号  51Rokuvane でエラーが発生しました。 \r内部エラーです。");
  bool ran_on = false;
  QVERIFY(Guarded(op, [&] { ran_on = true; }));
  QVERIFY(ran_on);
  QVERIFY(!Guarded(op, [] { throw FileError(kErrPathNotFound, "kaisya.mas", "ない"); }));
  QVERIFY(!Guarded(op, [] { throw 42; }));
}

}  // namespace rokuvane

ROKUVANE_TOOLKIT_TEST_MAIN(rokuvane::ErrorBoxTest)

#include "error_box_test.moc"

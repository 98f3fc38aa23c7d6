// The modules the program loads when first used: where they are looked for, the one object each
// hands out, and a module that is missing or of another build refused with an error naming it.

#include "ui/toolkit/program_module.h"

#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>

#include "print/printer.h"
#include "store/file_error.h"
#include "store/output_file.h"
#include "store/settings.h"
#include "support/temp_dir.h"
#include "support/toolkit/test_operator.h"
#include "toolkit/toolkit_fixture.h"
#include "ui/toolkit/help_pages.h"
#include "ui/toolkit/print_windows.h"
#include "ui/toolkit/session.h"

namespace rokuvane {

class ProgramModuleTest : public QObject {
  Q_OBJECT

 private slots:
  void aModuleBesideTheExecutableIsTakenFirst() {
    testing::TempDir dir;
    const std::filesystem::path bin = dir / "bin";
    std::filesystem::create_directories(bin);
    const std::filesystem::path installed = ModulePath(bin / "rokuvane", "part.so");
    // An installation's: its own folder under lib beside bin, never bin itself or a search path.
    QVERIFY(installed.is_absolute());
    QCOMPARE(installed.filename().string(), std::string("part.so"));
    QCOMPARE(installed.parent_path().filename().string(), std::string("rokuvane"));
    QVERIFY(installed.parent_path() != bin);
    QVERIFY(installed.string().starts_with((dir / "lib").string()));

    std::ofstream(bin / "part.so") << "";
    QCOMPARE(ModulePath(bin / "rokuvane", "part.so"), bin / "part.so");
  }

  // The build folder holds the modules beside the test, as beside the program.
  void eachModuleHandsOutOneObject() {
    void* print = LoadModuleObject(kPrintModuleFile, kPrintModuleEntry);
    QVERIFY(print != nullptr);
    QCOMPARE(LoadModuleObject(kPrintModuleFile, kPrintModuleEntry), print);
    QCOMPARE(static_cast<void*>(&ProgramPrintWindows()), print);
    void* help = LoadModuleObject(kHelpModuleFile, kHelpModuleEntry);
    QVERIFY(help != nullptr && help != print);
    QCOMPARE(static_cast<void*>(&ProgramHelpPages()), help);
  }

  // An error thrown inside the module is caught outside it by its type, and one thrown by the
  // program's code that the module calls passes back through the module the same way.
  void errorsCrossTheModule() {
    testing::TempDir dir;
    const std::filesystem::path company = dir / "company";
    std::filesystem::create_directories(company);
    std::ofstream(company / "kaisya.mas") << "company";
    TestOperator op;
    Session session;
    session.op = &op;
    session.program_dir = dir / "program";
    session.settings_path = session.program_dir / "rokuvane.ini";
    session.year.OpenCompany(company.string() + "/");
    // The PDF entry refuses a file of the company: the module's printer throws.
    op.ExpectSaveFile(TextMatch::Containing("PDF"), (company / "kaisya.mas").string());
    bool refused = false;
    try {
      ProgramPrintWindows().WithPrinter(session, "一覧.pdf", [](Printer& printer) {
        QVERIFY(printer.SelectPrinter(kPdfPrinterName));
        printer.PrintText("一覧");
      });
    } catch (const OutputFileError& error) {
      refused = true;
      QCOMPARE(error.number(), static_cast<int>(kErrPathFileAccess));
    }
    QVERIFY(refused);
    QVERIFY(op.VerifyAllUsed());
    QVERIFY(session.LastSaveFolder().empty());
    try {
      ProgramPrintWindows().WithPrinter(session, "一覧.pdf", [](Printer&) {
        throw FileError(kErrDiskFull, "test", "thrown by the program");
      });
      QFAIL("nothing was thrown");
    } catch (const FileError& error) {
      QCOMPARE(error.number(), static_cast<int>(kErrDiskFull));
    }
  }

  void aMissingModuleOrEntryIsAnErrorNamingTheFile() {
    const std::filesystem::path folder = CurrentExecutablePath().parent_path();
    try {
      LoadModuleObject("rokuvane-none.so", kPrintModuleEntry);
      QFAIL("a missing module loaded");
    } catch (const FileError& error) {
      QCOMPARE(error.number(), static_cast<int>(kErrFileNotFound));
      QVERIFY(error.source().ends_with("rokuvane-none.so"));
      QVERIFY(error.description().starts_with("モジュールを読み込めません: "));
    }
    // A module of another build has no entry of this version.
    try {
      LoadModuleObject(kPrintModuleFile, "rokuvane_print_windows_v0");
      QFAIL("an entry of another version was called");
    } catch (const FileError& error) {
      QCOMPARE(error.number(), static_cast<int>(kErrFileNotFound));
      QCOMPARE(std::filesystem::path(error.source()), folder / kPrintModuleFile);
      QVERIFY(error.description().find("rokuvane_print_windows_v0") != std::string::npos);
    }
  }
};

}  // namespace rokuvane

ROKUVANE_TOOLKIT_TEST_MAIN(rokuvane::ProgramModuleTest)

#include "program_module_test.moc"

// The modules the program loads when first used: where they are looked for, the one object each
// hands out, and a module that is missing or of another build refused with an error naming it.

#include "ui/toolkit/program_module.h"

#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>

#include "store/file_error.h"
#include "store/settings.h"
#include "support/temp_dir.h"
#include "toolkit/toolkit_fixture.h"
#include "ui/toolkit/help_pages.h"
#include "ui/toolkit/print_windows.h"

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

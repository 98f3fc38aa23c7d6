#pragma once
// For the printer's tests: a sample page in the reports' manner, and poppler's tools to read
// back the PDF files that came out.

#include <QProcess>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>

#include "print/printer.h"

namespace rokuvane::testing {

// Japanese text in both report fonts, number items, a frame of bold lines, fine rules and a
// dotted cut line, in millimetres as the reports draw.
inline void DrawSamplePage(Printer& printer) {
  printer.SetScale(ScaleMode::kMillimetres);
  printer.SetFontName(kGothicFont);
  printer.SetFontSize(14);
  printer.SetCurrentX(20);
  printer.SetCurrentY(20);
  printer.PrintText("給与計算表　ゴシック");
  printer.SetFontName(kMinchoFont);
  printer.SetFontSize(10.5);
  printer.SetCurrentX(20);
  printer.SetCurrentY(32);
  printer.PrintText("明朝体の本文：支給額合計");
  PrintNumber(printer, 123456);
  printer.PrintText("円");
  printer.SetFontName(kGothicFont);
  printer.SetCurrentX(20);
  printer.SetCurrentY(40);
  printer.PrintText("ｺｰﾄﾞ 0012 半角ｶﾅと１２３全角");
  int width = printer.DrawWidth();
  printer.SetDrawWidth(3);
  printer.Line(15, 15, 195, 15);
  printer.Line(195, 15, 195, 60);
  printer.Line(195, 60, 15, 60);
  printer.Line(15, 60, 15, 15);
  printer.SetDrawWidth(1);
  printer.Line(15, 28, 195, 28);
  printer.Line(100, 28, 100, 60);
  DrawStyle style = printer.LineStyle();
  printer.SetLineStyle(DrawStyle::kDot);
  printer.Line(0, 148, 210, 148);
  printer.SetLineStyle(style);
  printer.SetDrawWidth(width);
  printer.SetCurrentX(20);
  printer.SetCurrentY(150);
  printer.PrintText("切り取り線の下：二枚目の写し");
}

struct CommandResult {
  int exit_code = -1;
  std::string output;
};

inline CommandResult RunTool(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000)) return {};
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          process.readAllStandardOutput().toStdString()};
}

inline QString Native(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

// The number after "Pages:" in pdfinfo's report; -1 when pdfinfo cannot read the file.
inline int PdfPageCount(const std::filesystem::path& pdf) {
  CommandResult info = RunTool("pdfinfo", {Native(pdf)});
  if (info.exit_code != 0) return -1;
  std::string::size_type at = info.output.find("Pages:");
  if (at == std::string::npos) return -1;
  return std::stoi(info.output.substr(at + 6));
}

// pdfinfo's "Page N size: W x H pts" line of one page.
inline std::string PdfPageSize(const std::filesystem::path& pdf, int page) {
  QString number = QString::number(page);
  CommandResult info = RunTool("pdfinfo", {"-f", number, "-l", number, Native(pdf)});
  std::string::size_type at = info.output.find(" size: ");
  if (at == std::string::npos) return std::string();
  std::string::size_type begin = info.output.find_first_not_of(' ', at + 7);
  std::string::size_type end = info.output.find('\n', begin);
  return info.output.substr(begin, end - begin);
}

inline std::string PdfText(const std::filesystem::path& pdf) {
  return RunTool("pdftotext", {"-layout", Native(pdf), "-"}).output;
}

inline std::string PdfFonts(const std::filesystem::path& pdf) {
  return RunTool("pdffonts", {Native(pdf)}).output;
}

}  // namespace rokuvane::testing

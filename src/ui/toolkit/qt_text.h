#pragma once
// The conversions between the plain layers' UTF-8 texts and Qt's, and the names of controls.

#include <QLineEdit>
#include <QString>
#include <cstddef>
#include <string>

namespace rokuvane {

inline QString QText(const std::string& text) { return QString::fromStdString(text); }
inline QString QText(const char* text) { return QString::fromUtf8(text); }

inline std::string StdText(const QString& text) { return text.toStdString(); }
inline std::string StdText(const QLineEdit* box) { return box->text().toStdString(); }

// Nothing but blanks, or nothing at all.
inline bool IsBlank(const QString& text) { return text.trimmed().isEmpty(); }

// Sets the box's text only when it differs, so that an unchanged box keeps its cursor and
// selection and sends no change signal.
inline void SetTextIfChanged(QLineEdit* box, const std::string& text) {
  if (StdText(box) != text) box->setText(QText(text));
}

// The object name of element `i` of a control array: "Kyu(3)".
inline QString IndexedName(const char* name, std::size_t i) {
  return QStringLiteral("%1(%2)").arg(QText(name)).arg(i);
}

}  // namespace rokuvane

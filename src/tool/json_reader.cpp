#include "tool/json_reader.h"

#include <charconv>
#include <set>
#include <system_error>

#include "store/utf8.h"
#include "tool/json_writer.h"

namespace rokuvane {
namespace {

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  JsonValue Document() {
    if (text_.starts_with("\xEF\xBB\xBF")) position_ = 3;
    SkipSpace();
    JsonValue value = Value(0);
    SkipSpace();
    if (position_ != text_.size()) Fail("more text after the value");
    return value;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    int line = 1;
    int column = 1;
    for (std::size_t i = 0; i < position_ && i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        ++line;
        column = 1;
      } else if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) {
        ++column;  // a character, not each byte of one
      }
    }
    throw JsonError("line " + std::to_string(line) + " column " + std::to_string(column) + ": " +
                    what);
  }

  bool AtEnd() const { return position_ >= text_.size(); }
  char Peek() const { return AtEnd() ? '\0' : text_[position_]; }

  void SkipSpace() {
    while (!AtEnd() && (Peek() == ' ' || Peek() == '\t' || Peek() == '\n' || Peek() == '\r')) {
      ++position_;
    }
  }

  void Expect(char c, const char* what) {
    if (Peek() != c) Fail(std::string("expected ") + what);
    ++position_;
  }

  JsonValue Value(int depth) {
    if (AtEnd()) Fail("the text ends where a value is expected");
    switch (Peek()) {
      case '{':
        return Object(depth + 1);
      case '[':
        return Array(depth + 1);
      case '"': {
        JsonValue value;
        value.kind = JsonValue::Kind::kString;
        value.text = String();
        return value;
      }
      case 't':
        return Literal("true", JsonValue::Kind::kBool, true);
      case 'f':
        return Literal("false", JsonValue::Kind::kBool, false);
      case 'n':
        return Literal("null", JsonValue::Kind::kNull, false);
      default:
        if (Peek() == '-' || (Peek() >= '0' && Peek() <= '9')) return Number();
        Fail("expected a value");
    }
  }

  JsonValue Literal(std::string_view word, JsonValue::Kind kind, bool boolean) {
    if (text_.substr(position_, word.size()) != word) Fail("expected a value");
    position_ += word.size();
    JsonValue value;
    value.kind = kind;
    value.boolean = boolean;
    return value;
  }

  void Nest(int depth) {
    if (depth > kJsonDepthLimit) {
      Fail("nested deeper than " + std::to_string(kJsonDepthLimit) + " levels");
    }
  }

  JsonValue Object(int depth) {
    Nest(depth);
    JsonValue value;
    value.kind = JsonValue::Kind::kObject;
    ++position_;  // {
    SkipSpace();
    if (Peek() == '}') {
      ++position_;
      return value;
    }
    std::set<std::string, std::less<>> keys;
    while (true) {
      SkipSpace();
      if (Peek() != '"') Fail("expected a key in double quotes");
      const std::size_t key_position = position_;
      std::string key = String();
      if (!keys.insert(key).second) {
        position_ = key_position;
        Fail("the key \"" + JsonShown(key) + "\" is given twice");
      }
      SkipSpace();
      Expect(':', "\":\" after the key");
      SkipSpace();
      JsonValue member = Value(depth);
      value.members.push_back({std::move(key), std::move(member)});
      SkipSpace();
      if (Peek() == ',') {
        ++position_;
        continue;
      }
      Expect('}', "\",\" or \"}\"");
      return value;
    }
  }

  JsonValue Array(int depth) {
    Nest(depth);
    JsonValue value;
    value.kind = JsonValue::Kind::kArray;
    ++position_;  // [
    SkipSpace();
    if (Peek() == ']') {
      ++position_;
      return value;
    }
    while (true) {
      SkipSpace();
      value.elements.push_back(Value(depth));
      SkipSpace();
      if (Peek() == ',') {
        ++position_;
        continue;
      }
      Expect(']', "\",\" or \"]\"");
      return value;
    }
  }

  bool Digit() const { return !AtEnd() && Peek() >= '0' && Peek() <= '9'; }

  JsonValue Number() {
    const std::size_t start = position_;
    bool whole = true;
    if (Peek() == '-') ++position_;
    if (!Digit()) Fail("expected a digit");
    if (Peek() == '0') {
      ++position_;
      if (Digit()) Fail("a number may not start with 0");
    } else {
      while (Digit()) ++position_;
    }
    if (Peek() == '.') {
      whole = false;
      ++position_;
      if (!Digit()) Fail("expected a digit after the decimal point");
      while (Digit()) ++position_;
    }
    if (Peek() == 'e' || Peek() == 'E') {
      whole = false;
      ++position_;
      if (Peek() == '+' || Peek() == '-') ++position_;
      if (!Digit()) Fail("expected a digit in the exponent");
      while (Digit()) ++position_;
    }
    JsonValue value;
    value.kind = JsonValue::Kind::kNumber;
    value.text = std::string(text_.substr(start, position_ - start));
    if (whole) {
      std::int64_t integer = 0;
      const char* end = value.text.data() + value.text.size();
      auto [ptr, ec] = std::from_chars(value.text.data(), end, integer);
      if (ec == std::errc() && ptr == end) value.integer = integer;
    }
    return value;
  }

  unsigned Hex4() {
    if (position_ + 4 > text_.size()) Fail("expected four hexadecimal digits after \\u");
    unsigned code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[position_++];
      code <<= 4;
      if (c >= '0' && c <= '9') {
        code |= static_cast<unsigned>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        code |= static_cast<unsigned>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        code |= static_cast<unsigned>(c - 'A' + 10);
      } else {
        --position_;
        Fail("expected four hexadecimal digits after \\u");
      }
    }
    return code;
  }

  char32_t Escape() {
    if (AtEnd()) Fail("the text ends inside a string");
    const char c = text_[position_++];
    switch (c) {
      case '"':
      case '\\':
      case '/':
        return static_cast<char32_t>(c);
      case 'b':
        return '\b';
      case 'f':
        return '\f';
      case 'n':
        return '\n';
      case 'r':
        return '\r';
      case 't':
        return '\t';
      case 'u': {
        const unsigned first = Hex4();
        if (first >= 0xDC00 && first <= 0xDFFF) Fail("a lone low surrogate");
        if (first < 0xD800 || first > 0xDBFF) return first;
        if (text_.substr(position_, 2) != "\\u") Fail("a high surrogate without its low half");
        position_ += 2;
        const unsigned second = Hex4();
        if (second < 0xDC00 || second > 0xDFFF) Fail("a high surrogate without its low half");
        return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
      }
      default:
        --position_;
        Fail("an unknown escape \\" + std::string(1, c));
    }
  }

  std::string String() {
    ++position_;  // the opening quote
    std::string out;
    while (true) {
      if (AtEnd()) Fail("the text ends inside a string");
      const unsigned char c = static_cast<unsigned char>(Peek());
      if (c == '"') {
        ++position_;
        return out;
      }
      if (c < 0x20) Fail("a control character inside a string");
      if (c == '\\') {
        ++position_;
        AppendUtf8(out, Escape());
      } else if (c < 0x80) {
        out += static_cast<char>(c);
        ++position_;
      } else {
        const std::size_t length = Utf8SequenceLength(text_, position_);
        if (length == 0) Fail("text that is not UTF-8");
        out.append(text_.substr(position_, length));
        position_ += length;
      }
    }
  }

  std::string_view text_;
  std::size_t position_ = 0;
};

}  // namespace

const JsonValue* JsonValue::Find(std::string_view key) const {
  for (const auto& [name, value] : members) {
    if (name == key) return &value;
  }
  return nullptr;
}

std::string JsonShown(std::string_view text) {
  constexpr std::size_t kShownBytes = 40;
  std::string shown;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const bool starts_character = (c & 0xC0) != 0x80;
    if (starts_character && shown.size() >= kShownBytes) return shown + "…";
    shown += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
  }
  return shown;
}

std::string JsonKindName(JsonValue::Kind kind) {
  switch (kind) {
    case JsonValue::Kind::kNull:
      return "null";
    case JsonValue::Kind::kBool:
      return "true or false";
    case JsonValue::Kind::kNumber:
      return "a number";
    case JsonValue::Kind::kString:
      return "a string";
    case JsonValue::Kind::kArray:
      return "an array";
    case JsonValue::Kind::kObject:
      return "an object";
  }
  return "a value";
}

JsonValue ParseJson(std::string_view text) { return Parser(text).Document(); }

}  // namespace rokuvane

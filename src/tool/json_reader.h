#pragma once
// A small strict JSON reader (RFC 8259) for the files the tool is given: objects, arrays,
// strings, numbers, true, false and null. Refused, with the line and column: anything that is not
// JSON, a key given twice in one object, text that is not UTF-8, nesting deeper than
// kJsonDepthLimit. Numbers keep their text; a whole number is also read as an integer.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace rokuvane {

inline constexpr int kJsonDepthLimit = 64;

class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct JsonMember;

struct JsonValue {
  enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };

  Kind kind = Kind::kNull;
  bool boolean = false;
  std::string text;                     // a string's UTF-8, or a number as written
  std::optional<std::int64_t> integer;  // a number without fraction or exponent, within int64
  std::vector<JsonValue> elements;      // an array's
  std::vector<JsonMember> members;      // an object's, in order

  // The member named `key` of an object, or none.
  const JsonValue* Find(std::string_view key) const;
};

struct JsonMember {
  std::string name;
  JsonValue value;
};

// A text of the document for a message: at most 40 bytes (whole characters, "…" after a cut),
// control characters as "?", so that a hostile file cannot send terminal escapes.
std::string JsonShown(std::string_view text);

// "an object", "a string", ... for messages.
std::string JsonKindName(JsonValue::Kind kind);

// The one value of `text` (a UTF-8 byte order mark before it is skipped). Throws JsonError
// ("line 3 column 14: ...").
JsonValue ParseJson(std::string_view text);

}  // namespace rokuvane

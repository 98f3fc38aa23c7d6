#pragma once
// Every field of a time card as one JSON object, in the order of the record, under the record's
// own field names. Texts are the decoded UTF-8 texts; the spare bytes are a hex string.

#include "store/card_record.h"
#include "tool/json_writer.h"

namespace rokuvane {

void WriteCardJson(JsonWriter& json, const CardRecord& card);

}  // namespace rokuvane

#pragma once
// The lines of the shipped rule data files (withholding/, employment_insurance/): one entry per
// line, words separated by spaces or tabs, "#" starting a comment.

#include <string_view>
#include <vector>

namespace rokuvane {

struct DataLine {
  int number = 0;                       // from 1, as an error names it
  std::vector<std::string_view> words;  // never empty
};

// The lines of `text` that hold a word (a CR before a line end counts as a blank), each with its
// words, which point into `text`.
std::vector<DataLine> DataLines(std::string_view text);

}  // namespace rokuvane

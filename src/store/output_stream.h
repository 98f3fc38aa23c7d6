#pragma once
// An std::ostream over an OutputFile, for what writes text as a stream (the tool's standard
// output): every write goes through the file's checks, and a failed one throws the file's
// OutputFileError out of the stream operation instead of leaving a stream state nobody reads.

#include <ostream>
#include <streambuf>

#include "store/output_file.h"

namespace rokuvane {

class OutputStream : public std::ostream {
 public:
  explicit OutputStream(OutputFile& file);

 private:
  class Buffer : public std::streambuf {
   public:
    explicit Buffer(OutputFile& file) : file_(file) {}

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* data, std::streamsize size) override;
    int sync() override;

   private:
    OutputFile& file_;
  };

  Buffer buffer_;
};

}  // namespace rokuvane

#pragma once

#include <stdexcept>
#include <string>

namespace corvane {

// The general error of the program: every error class of the model derives
// from it and carries only its message.
class EGeneralError : public std::runtime_error {
 public:
  explicit EGeneralError(const std::string& message) : std::runtime_error(message) {}
};

// A binary record or stream ended early or held a field that cannot be valid
// (a count or length beyond its capacity or beyond the bytes left).
class EReadError : public EGeneralError {
 public:
  EReadError() : EGeneralError("Stream read error") {}
  explicit EReadError(const std::string& message) : EGeneralError(message) {}
};

// A record held a value in one of its fields that cannot be read: Line names
// the record and the field ("Pipe 3, P3: the length is not a number.").
class EFieldReadError : public EReadError {
 public:
  explicit EFieldReadError(const std::string& line) : EReadError(line), line_(line) {}
  const std::string& Line() const { return line_; }

 private:
  std::string line_;
};

class EWriteError : public EGeneralError {
 public:
  explicit EWriteError(const std::string& message) : EGeneralError(message) {}
};

// Declares an error class of one model unit: derived from the general error,
// carrying only its message.
#define CORVANE_DECLARE_ERROR_CLASS(Name)                                 \
  class Name : public ::corvane::EGeneralError {                          \
   public:                                                                \
    explicit Name(const std::string& message) : EGeneralError(message) {} \
  }

}  // namespace corvane

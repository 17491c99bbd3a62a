#pragma once

// The error classes of the sparse linear solver. Each carries the reason
// text, the code and the two numbers of the solver's last error besides its
// message.

#include <cstdint>
#include <string>
#include <utility>

#include "engineering/errors.h"

namespace corvane {

// "SparSolv error: <code> ( <reason> )  <info1>  <info2>"
std::string SparSolvErrorMessage(std::int32_t code, const std::string& reason, std::int32_t info1, std::int32_t info2);

class ESparSolvError : public EGeneralError {
 public:
  // ErrNo1 is the code, ErrNo2 the first number and ErrNo3 the second.
  ESparSolvError(const std::string& message, std::string reason, std::int32_t errNo1, std::int32_t errNo2,
                 std::int32_t errNo3)
      : EGeneralError(message), FReason(std::move(reason)), FErrNo1(errNo1), FErrNo3(errNo3), FErrNo2(errNo2) {}

  const std::string& Reason() const { return FReason; }
  std::int32_t ErrNo1() const { return FErrNo1; }
  std::int32_t ErrNo2() const { return FErrNo2; }
  std::int32_t ErrNo3() const { return FErrNo3; }

 private:
  std::string FReason;
  std::int32_t FErrNo1;
  std::int32_t FErrNo3;
  std::int32_t FErrNo2;
};

class ESparseSolvInitError : public ESparSolvError {
 public:
  using ESparSolvError::ESparSolvError;
};

class ESparseSolvAddLHSError : public ESparSolvError {
 public:
  using ESparSolvError::ESparSolvError;
};

class ESparseSolvAddRHSError : public ESparSolvError {
 public:
  using ESparSolvError::ESparSolvError;
};

class ESparseSolvSolveError : public ESparSolvError {
 public:
  using ESparSolvError::ESparSolvError;
};

class ESparseSolvAnswerError : public ESparSolvError {
 public:
  using ESparSolvError::ESparSolvError;
};

}  // namespace corvane

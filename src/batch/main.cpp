// corvane-batch: solves system files without a person; see batch_solve.h.

#include <iostream>
#include <string>
#include <vector>

#include "batch/batch_solve.h"
#include "startup/process_heap.h"

int main(int argc, char** argv) {
  corvane::PrepareProcessHeap();
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  return corvane::RunBatch(arguments, std::cout, std::cerr);
}

// The compressible methods of solution as this version offers them: not at
// all. SolveNetwork sends CompressibleNodeAdjust and CompressibleFlowAdjust
// here; the refusal is a problem block in the log and an unsolved network.

#include <string>

#include "network/network.h"

namespace corvane {

void TNetwork::SolveNetworkCompressible(bool& solved, bool& solutionOk, ILogSink& Log, ILogSink& /*PrivateLog*/,
                                        IPrompt& /*Prompt*/) {
  solved = false;
  solutionOk = false;
  Log.Add(" ");
  Log.Add(">>> PROBLEM:");
  Log.Add("The method of solution " + GetMethodOfSolutionString() + " is not available in this version.");
  Log.Add(" ");
}

void TNetwork::CheckCompressibleSolutionAfterVerification(ILogSink& /*Log*/, bool& solutionOk,
                                                          IPrompt& /*Prompt*/) {
  solutionOk = true;
}

}  // namespace corvane

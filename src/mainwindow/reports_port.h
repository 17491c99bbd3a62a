#pragma once

// What the Calculate command asks of the PDF reports. The PDF controller
// implements it.

namespace corvane {

class IReports {
 public:
  virtual ~IReports() = default;

  virtual void BitBtnResultsPDFClick() = 0;
  // Whether the results report can be made (its table filler exists).
  virtual bool ResultsReportAvailable() const = 0;
};

}  // namespace corvane

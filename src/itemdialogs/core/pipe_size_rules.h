#pragma once

// Rules of the pipe material and size manager that need no window: the
// consistency check of inside diameter, wall thickness and outside diameter
// with the value it offers, the unit switches of its fields, the material
// file names and the manager's messages.

#include <optional>
#include <string>

#include "items/pipe_nominal_size_set.h"
#include "network/item_value_checks.h"
#include "network/orifice_pipe_rules.h"

namespace corvane {

// The digits the size fields (diameters, wall thickness, weight) take before
// and after the decimal mark: kPipeSizeDigits and kPipeSizeDecimals.

// Which field a proposal of the diameter check writes.
enum class TDiameterField { InsideDiameter, WallThickness, OutsideDiameter };

struct TDiameterProposal {
  TDiameterField Field = TDiameterField::OutsideDiameter;
  double Value = 0.0;    // in the display unit
  std::string Text;      // the value with 3 decimals, as written into the field
  std::string Question;  // the Yes/No question that offers it
};

struct TDiameterCheck {
  // All three texts read as positive numbers and agree (outside diameter
  // within 0.05 % of inside diameter + 2 x wall).
  bool Consistent = false;
  // The value to offer, when one applies: Yes writes it and the check passes,
  // No fails it.
  std::optional<TDiameterProposal> Proposal;
};

// The three texts as typed, in the display unit (a text that does not read as
// a positive number counts as -1).
TDiameterCheck CheckPipeDiameterEntries(const std::string& InsideDiameter, const std::string& WallThickness,
                                        const std::string& OutsideDiameter);
// The same for the three values in the display unit (one not above 0 counts
// as not set).
TDiameterCheck CheckPipeDiameterEntries(double InsideDiameter, double WallThickness, double OutsideDiameter);

// The unit switch of a field: the text, when it reads as a positive number,
// converted to or from the imperial unit with the decimals; nullopt when it
// does not read (the field is left alone).
enum class TPipeFieldKind {
  Roughness,          // mm <-> inch, 4 / 6 decimals
  Length,             // mm <-> inch, 3 / 3 decimals
  Weight,             // kg/m <-> lb/ft, 4 / 4 decimals
  UserInsideDiameter  // mm <-> inch, 4 / 6 decimals
};
std::optional<std::string> ConvertEditValue(const std::string& Text, TPipeFieldKind Kind, bool ToMetric);
// The decimals a field of the kind shows after a switch to or from metric.
int SwitchedFieldDecimals(TPipeFieldKind Kind, bool ToMetric);

// Display-unit values to the pipe's SI values.
double LengthToMetres(double Value, bool Metric);
double WeightToKgPerMetre(double Value, bool Metric);
double MetresToDisplayLength(double Value_m, bool Metric);
double KgPerMetreToDisplayWeight(double Value_kg_m, bool Metric);

// Pipe volume per 100 length units and outside surface per 100 length units,
// in the display units, from a diameter in the display unit.
double InternalVolumePer100(double InsideDiameter, bool Metric);
double SurfaceAreaPer100(double OutsideDiameter, bool Metric);

// The nominal size Save Pipe gives a bore of the material and schedule: the
// first size of that material and schedule whose inside diameter is the bore
// or more gives an outside diameter (its inside diameter and twice its wall),
// and the size nearest that outside diameter is the nominal size. None for a
// bore beyond every size of them: no size's nominal size belongs to it; and
// none where their own table was left out of the sizes read, whose sizes are
// then all of other materials or schedules.
std::optional<TPipeNominalSizeData> NominalSizeOfBore(const TPipeNominalSizeSet& Sizes, double InnerDiameter_m,
                                                      const std::string& Material, const std::string& Schedule);

// Why Save Pipe cannot give a pipe whose orifice (one it uses in the
// calculation) is the one given that inside diameter, "" when it can: the
// shared rule of a bore against its orifice (below it, or too wide for it),
// in mm or inch with the field's decimals and digits.
std::string BoreAgainstOrificeRefusal(double InnerDiameter_m, const TOrifice& Orifice, bool Metric);

// The file of a user material: "UserMaterial" + the name filtered to file-name
// characters + ".cvpi"; empty when the filtered name is empty, "." or "..".
std::string UserMaterialFileName(const std::string& MaterialName);

inline constexpr const char* kPipeDataIncomplete =
    "The data may be incomplete or may not be correct.\rDo you wish to continue with the save operation?";
inline constexpr const char* kRoughnessMustBeSet = "The Internal Roughness must be set.";
inline constexpr const char* kInsideDiameterMustBeSet = "The Internal Diameter must be set.";
inline constexpr const char* kPipeTableNotValid = "Cannot load pipe and diameter data. File is not valid.\r";
inline constexpr const char* kNoPipeDataFiles =
    "Pipe diameter data files cannot be found.\rUnable to display pipe data.";
inline constexpr const char* kNewMaterialBlank = "The new material type cannot be blank.";
inline constexpr const char* kNewMaterialRoughnessBlank = "The Internal Roughness cannot be blank.";
inline constexpr const char* kMaterialExists =
    "This material already exists.\rCannot create another material with the same name.";
inline constexpr const char* kCannotCreateMaterial =
    "Cannot create new material file.\r\rIt may be that the filename contains invalid characters or \rit could be "
    "related to a file permissions problem.";
inline constexpr const char* kNewPipeDataNotComplete = "The new pipe data is not complete.";
inline constexpr const char* kPipeSizeExists =
    "Unable to add the pipe size to the database.\r\rPipe diameter data with the same (or very similar) values "
    "already exists.";
inline constexpr const char* kCannotSavePipeSize =
    "Cannot save new pipe size data.\r\rIt may be that the pipe size data contains invalid characters or \rit could "
    "be related to a file permissions problem.";
inline constexpr const char* kProceedAddingPipeSize = "Proceed with adding the new pipe size to database?";
std::string CalculatedNominalQuestion(const std::string& NominalText);
std::string RemoveMaterialQuestion(const std::string& FileName);
std::string RemovePipeSizeQuestion(bool StandardSize);
std::string MaterialNotFoundWarning(const std::string& Material, const std::string& Schedule, bool FirstEntryMaterial);

}  // namespace corvane

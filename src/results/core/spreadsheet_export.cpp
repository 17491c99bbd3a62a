#include "results/core/spreadsheet_export.h"

#include <xlsxwriter.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <vector>

#include "engineering/file_io.h"
#include "engineering/folders.h"
#include "engineering/input_validation.h"

namespace corvane {
namespace {

constexpr std::size_t kMaxSheetNameLength = 31;

// A scratch file of the temporary folder, made by this object alone under a
// name nobody can foretell (created exclusively, for the user alone), so that
// nothing planted in a shared temporary folder is ever written through;
// removed when the object goes. Its name tells the process that made it, so
// that one left by a process that was killed is removed by the next scratch
// file made there.
class TScratchFile {
 public:
  TScratchFile() {
    std::string folder;
    GetTempFolder(folder);
    std::string error;
    if (!MakeScratchFile(folder, path_, &error)) throw std::runtime_error(error);
  }
  ~TScratchFile() {
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  TScratchFile(const TScratchFile&) = delete;
  TScratchFile& operator=(const TScratchFile&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The spreadsheet library prints its own error lines ("[ERROR]...",
// "[WARNING]...") on the C stream stderr, naming scratch files the user never
// sees; its failures reach the user as the reason this writer gives instead.
// While an object lives, the C stream variable stderr is a filter that drops
// the library's lines and hands everything else written through it straight
// on to the real stream, so that no other output (of another thread) is lost
// or held back. File descriptor 2, the C++ streams and whatever writes to
// the descriptor itself (a sanitizer's report) are never touched. The filter
// stays open for the life of the process: a thread that took the variable
// just before it was put back still writes through it safely.
class TLibraryMessagesHeld {
 public:
  TLibraryMessagesHeld() : lock_(Mutex()) {
    std::fflush(stderr);
    real_ = stderr;
    Forward().store(real_);
    if (FILE* filter = Filter(); filter != nullptr) stderr = filter;
  }
  ~TLibraryMessagesHeld() { stderr = real_; }
  TLibraryMessagesHeld(const TLibraryMessagesHeld&) = delete;
  TLibraryMessagesHeld& operator=(const TLibraryMessagesHeld&) = delete;

 private:
  static std::mutex& Mutex() {
    static std::mutex mutex;
    return mutex;
  }
  static std::atomic<FILE*>& Forward() {
    static std::atomic<FILE*> forward{nullptr};
    return forward;
  }
  // An unbuffered stream: each print of the library arrives as one write.
  static FILE* Filter() {
    static FILE* const filter = [] {
      cookie_io_functions_t functions{};
      functions.write = &Write;
      FILE* stream = fopencookie(nullptr, "w", functions);
      if (stream != nullptr) std::setvbuf(stream, nullptr, _IONBF, 0);
      return stream;
    }();
    return filter;
  }
  static ssize_t Write(void*, const char* buffer, std::size_t size) {
    const std::string_view text(buffer, size);
    if (text.starts_with("[ERROR]") || text.starts_with("[WARNING]")) return static_cast<ssize_t>(size);
    if (FILE* real = Forward().load(); real != nullptr) std::fwrite(buffer, 1, size, real);
    return static_cast<ssize_t>(size);
  }

  std::lock_guard<std::mutex> lock_;
  FILE* real_ = nullptr;
};

// The cause of a failure of the library: the system's reason where the
// library failed at a file (no space left, a file too large, ...), else the
// library's own description of its error.
std::string LibraryFailure(lxw_error error, int systemError) {
  switch (error) {
    case LXW_ERROR_MEMORY_MALLOC_FAILED:
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
    case LXW_ERROR_READING_TMPFILE:
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
    case LXW_ERROR_ZIP_CLOSE:
      if (systemError != 0) return std::generic_category().message(systemError);
      break;
    default:
      break;
  }
  std::string text = lxw_strerror(error);
  while (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// Makes the workbook in `path`, its scratch files in `folder`. Empty when it
// was made, else the cause.
std::string WriteWorkbook(const TStringGrid& grid, const std::string& sheetName, const std::filesystem::path& path,
                          const std::filesystem::path& folder, int columnWidth) {
  const TLibraryMessagesHeld held;
  std::string scratchFolder = folder.string();
  lxw_workbook_options options{};
  options.tmpdir = scratchFolder.data();
  errno = 0;
  lxw_workbook* workbook = workbook_new_opt(path.c_str(), &options);
  if (workbook == nullptr) return LibraryFailure(LXW_ERROR_MEMORY_MALLOC_FAILED, errno != 0 ? errno : ENOMEM);
  lxw_error error = LXW_NO_ERROR;
  int systemError = 0;
  const auto check = [&](lxw_error result) {
    if (error == LXW_NO_ERROR && result != LXW_NO_ERROR) {
      error = result;
      systemError = errno;
    }
    return error == LXW_NO_ERROR;
  };
  const std::string name = SpreadsheetSheetName(sheetName);
  lxw_worksheet* sheet = workbook_add_worksheet(workbook, name.empty() ? nullptr : name.c_str());
  if (sheet == nullptr) check(LXW_ERROR_PARAMETER_VALIDATION);
  // Cells of several lines wrap, so that spreadsheets show their lines.
  lxw_format* wrapped = workbook_add_format(workbook);
  if (wrapped == nullptr) check(LXW_ERROR_MEMORY_MALLOC_FAILED);
  if (error == LXW_NO_ERROR) format_set_text_wrap(wrapped);
  for (int row = 0; error == LXW_NO_ERROR && row < grid.RowCount(); ++row) {
    for (int col = 0; error == LXW_NO_ERROR && col < grid.ColCount(); ++col) {
      const std::string& text = grid.Cells(col, row);
      if (text.empty()) continue;
      double value = 0;
      const auto r = static_cast<lxw_row_t>(row);
      const auto c = static_cast<lxw_col_t>(col);
      errno = 0;
      if (CellExportNumber(text, value)) {
        check(worksheet_write_number(sheet, r, c, value, nullptr));
      } else {
        const std::string cell = SpreadsheetCellText(text);
        check(worksheet_write_string(sheet, r, c, cell.c_str(),
                                     cell.find('\n') == std::string::npos ? nullptr : wrapped));
      }
    }
  }
  if (error == LXW_NO_ERROR && columnWidth > 0 && grid.ColCount() > 0) {
    errno = 0;
    check(worksheet_set_column(sheet, 0, static_cast<lxw_col_t>(grid.ColCount() - 1), columnWidth, nullptr));
  }
  // The workbook is always closed, which frees it; it writes the file only
  // when everything before went well.
  errno = 0;
  check(workbook_close(workbook));
  return error == LXW_NO_ERROR ? std::string() : LibraryFailure(error, systemError);
}

}  // namespace

std::string CellReference(int Row, int Col) {
  return std::string(1, static_cast<char>(64 + Col)) + std::to_string(Row);
}

bool CellExportNumber(const std::string& text, double& value) {
  const std::string plain = DelocalizeDecimalSeparator(text);
  if (plain.empty()) return false;
  // Only an optional sign, digits and at most one decimal point: the form the
  // tables write their numbers in.
  std::size_t i = plain[0] == '-' ? 1 : 0;
  bool digits = false;
  bool point = false;
  for (; i < plain.size(); ++i) {
    const char ch = plain[i];
    if (ch >= '0' && ch <= '9') {
      digits = true;
    } else if (ch == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (!digits) return false;
  errno = 0;
  char* end = nullptr;
  const double parsed = std::strtod(plain.c_str(), &end);
  if (end != plain.c_str() + plain.size() || errno == ERANGE || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

std::string SpreadsheetCellText(const std::string& text) {
  std::string cell;
  cell.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      cell += text[i];
    } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
      cell += '\n';
    }
  }
  while (!cell.empty() && cell.back() == '\n') cell.pop_back();
  return cell;
}

std::string SpreadsheetSheetName(const std::string& SheetName) {
  std::string name;
  for (const char ch : SheetName) {
    switch (ch) {
      case '[':
      case ']':
      case ':':
      case '*':
      case '?':
      case '/':
      case '\\':
        break;
      default:
        name += ch;
    }
  }
  // Cut by characters, never inside one.
  std::size_t characters = 0;
  for (std::size_t i = 0; i < name.size(); ++i) {
    if ((static_cast<unsigned char>(name[i]) & 0xC0) == 0x80) continue;
    if (characters == kMaxSheetNameLength) return name.substr(0, i);
    ++characters;
  }
  return name;
}

bool SaveStringGridToExcel(const TStringGrid& TheStringGrid, const std::string& SheetName,
                           const std::filesystem::path& FileName, int ColumnWidth, std::string* Error,
                           const TWriteOptions& Options) {
  const auto fail = [Error](const std::string& reason) {
    if (Error != nullptr) *Error = reason;
    return false;
  };
  try {
    const TScratchFile scratch;
    const std::filesystem::path folder = scratch.Path().parent_path();
    const std::string cause = WriteWorkbook(TheStringGrid, SheetName, scratch.Path(), folder, ColumnWidth);
    if (!cause.empty()) return fail("the workbook could not be made in " + folder.string() + ": " + cause);
    std::vector<std::uint8_t> bytes;
    std::string reason;
    if (!ReadFileBytes(scratch.Path(), bytes, &reason)) return fail(reason);
    if (!WriteFileAtomically(FileName, bytes, &reason, Options)) return fail(reason);
    return true;
  } catch (const std::exception& e) {
    return fail(e.what());
  }
}

bool ExportStringGridToExcel(const TStringGrid& TheStringGrid, const std::string& SheetName, int ColumnWidth,
                             const std::filesystem::path& WorkFolder,
                             const std::function<bool(const std::filesystem::path&)>& OpenDocument, IPrompt& Prompt) {
  std::string name;
  try {
    // The grid must be readable whole before anything is written.
    for (int row = 0; row < TheStringGrid.RowCount(); ++row) {
      for (int col = 0; col < TheStringGrid.ColCount(); ++col) (void)TheStringGrid.Cells(col, row);
    }
    name = TimeStampedFileName(SpreadsheetSheetName(SheetName) + ".xlsx");
  } catch (const std::exception&) {
    Prompt.Information("Error occured reading data in grid.\r\rExcel application was not opened.");
    return false;
  }
  // A name of its own, also for a second export in the same second: a
  // workbook already handed to the person is never written over.
  const TReservedFile reserved(WorkFolder, name);
  const std::filesystem::path& target = reserved.Path();
  if (!SaveStringGridToExcel(TheStringGrid, SheetName, target, ColumnWidth, nullptr, kWorkFileWriteOptions)) {
    Prompt.Information(
        "Could not create sheet and copy data to Excel.\r\rThere may be an issue with Excel on this machine?");
    return false;
  }
  // The workbook is written: a desktop that cannot open it leaves it where it
  // lies, and the person is told where.
  if (!OpenDocument || !OpenDocument(target)) Prompt.Information(ExcelCannotBeStartedMessage(target.string()));
  return true;
}

std::string ExcelCannotBeStartedMessage(const std::string& FileName) {
  return "Cannot start Excel. Excel may not be installed?\r\rFor now the spreadsheet file has been saved to:\r\r" +
         FileName + "\r";
}

}  // namespace corvane

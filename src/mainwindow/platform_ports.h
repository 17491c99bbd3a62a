#pragma once

// The main window's ports to the platform: the file dialogs and the user's
// locale. The program implements them with Qt (qt_platform_ports.h); tests
// hand in scripted ones.

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace corvane {

inline constexpr const char* kSystemFileFilter = "Corvane Network (*.cvn)";
inline constexpr const char* kSystemFileDefaultExtension = ".cvn";

// What an open or save dialog is given.
struct TFileDialogRequest {
  std::string Title;
  std::string Filter = kSystemFileFilter;
  std::string DefaultExtension = kSystemFileDefaultExtension;
  std::string InitialFolder;
  std::string FileName;
};

class IFileDialogs {
 public:
  virtual ~IFileDialogs() = default;
  // The chosen file's full path, or nothing for Cancel.
  virtual std::optional<std::string> GetOpenFileName(const TFileDialogRequest& request) = 0;
  virtual std::optional<std::string> GetSaveFileName(const TFileDialogRequest& request) = 0;
};

// File dialogs answering from a script; an unscripted dialog is a Cancel.
class TScriptedFileDialogs : public IFileDialogs {
 public:
  std::optional<std::string> GetOpenFileName(const TFileDialogRequest& request) override { return Next(request); }
  std::optional<std::string> GetSaveFileName(const TFileDialogRequest& request) override { return Next(request); }
  std::deque<std::optional<std::string>> Answers;
  std::vector<TFileDialogRequest> Requests;

 private:
  std::optional<std::string> Next(const TFileDialogRequest& request) {
    Requests.push_back(request);
    if (Answers.empty()) return std::nullopt;
    std::optional<std::string> answer = Answers.front();
    Answers.pop_front();
    return answer;
  }
};

// The user's locale as start-up reads it.
struct TUserLocale {
  // True for the territories whose length unit is the inch (United States,
  // Canada).
  bool ImperialTerritory = false;
  char DecimalSeparator = '.';
};

class ILocaleSource {
 public:
  virtual ~ILocaleSource() = default;
  virtual TUserLocale UserLocale() const = 0;
};

class TFixedLocale : public ILocaleSource {
 public:
  explicit TFixedLocale(TUserLocale locale) : locale_(locale) {}
  TUserLocale UserLocale() const override { return locale_; }

 private:
  TUserLocale locale_;
};

// Opens a file (a written PDF, a guide) or a web address in the program the
// desktop associates with it. False when it could not be opened.
class IDocumentOpener {
 public:
  virtual ~IDocumentOpener() = default;
  virtual bool OpenDocument(const std::string& PathOrAddress) = 0;
};

// Writes down what it was asked to open instead of opening it.
class TRecordingDocumentOpener : public IDocumentOpener {
 public:
  bool OpenDocument(const std::string& PathOrAddress) override {
    Opened.push_back(PathOrAddress);
    return Succeeds;
  }
  std::vector<std::string> Opened;
  bool Succeeds = true;
};

}  // namespace corvane

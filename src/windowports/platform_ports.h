#pragma once

// The main window's ports to the platform: the file dialogs, the user's
// locale and the desktop that opens documents and web pages. The program implements them with Qt (qt_platform_ports.h);
// tests hand in scripted ones.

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
  // The folder-picking mode: the chosen folder's full path (the request's
  // title and starting folder), or nothing for Cancel.
  virtual std::optional<std::string> GetExistingDirectory(const TFileDialogRequest& request) = 0;
};

// File dialogs answering from a script; an unscripted dialog is a Cancel.
class TScriptedFileDialogs : public IFileDialogs {
 public:
  std::optional<std::string> GetOpenFileName(const TFileDialogRequest& request) override { return Next(request); }
  std::optional<std::string> GetSaveFileName(const TFileDialogRequest& request) override { return Next(request); }
  std::optional<std::string> GetExistingDirectory(const TFileDialogRequest& request) override { return Next(request); }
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

// Hands a document or a web page to the desktop's viewer or browser.
class IDesktopServices {
 public:
  virtual ~IDesktopServices() = default;
  // A local file in its associated viewer. False when the desktop could not
  // start one.
  virtual bool OpenFile(const std::string& path) = 0;
  // A web address in the default browser.
  virtual bool OpenUrl(const std::string& url) = 0;
};

// Records what would have been opened and answers Opens (true unless a test
// says otherwise).
class TRecordingDesktopServices : public IDesktopServices {
 public:
  bool OpenFile(const std::string& path) override {
    Files.push_back(path);
    return Opens;
  }
  bool OpenUrl(const std::string& url) override {
    Urls.push_back(url);
    return Opens;
  }
  std::vector<std::string> Files;
  std::vector<std::string> Urls;
  bool Opens = true;
};

}  // namespace corvane

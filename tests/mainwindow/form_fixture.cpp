/*
 * Starts the main window for a test, ends it again and measures what an action makes it draw.
 * SetUp installs the process-wide machine identifier, decimal separator and folders, and Start
 * then builds the window from options that point into the fixture's own members. Ports and flags
 * therefore have to be set before Start, and the members must outlive the window. The remaining
 * helpers put system files into the work folder or rewrite the version text in one.
 */
#include "form_fixture.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <fstream>

#include "engineering/file_io.h"
#include "engineering/folders.h"
#include "engineering/number_format.h"
#include "mainwindow/screen_updater.h"
#include "mainwindow/view_controller.h"
#include "support/network_builder.h"

namespace corvane::testing {

namespace fs = std::filesystem;

fs::path FormTest::ShippedData() { return CORVANE_SOURCE_DATA_DIR; }

void FormTest::SetUp() {
  SetMachineIdentifier(&machine_);
  SetDecimalSeparator('.');
  fs::create_directories(Work());
  UseShippedFolder(ShippedData());
}

// A failed ASSERT returns from this function alone; the test is marked failed but its body still
// runs.
void FormTest::UseShippedFolder(const fs::path& shipped) {
  const TFolders folders(shipped, UserFolder());
  SetFolders(folders);
  ASSERT_TRUE(folders.SeedUserFolder());
}

// The window ends before the machine identifier is withdrawn, so it does not lose the identifier
// while it is still alive.
void FormTest::TearDown() {
  Stop();
  SetMachineIdentifier(nullptr);
  SetDecimalSeparator('.');
}

TNetworkForm& FormTest::Start(const std::vector<std::string>& arguments, bool imperialLocale) {
  locale_ = std::make_unique<TFixedLocale>(TUserLocale{imperialLocale, '.'});
  TNetworkFormOptions options;
  options.Arguments = arguments;
  options.Prompt = &prompt_;
  options.FileDialogs = &dialogs_;
  options.Locale = locale_.get();
  options.Desktop = desktopPort_ != nullptr ? desktopPort_ : &desktop_;
  options.ShowWaitMs = 0;
  options.ShowSplash = showSplash_;
  options.ColumnWorkers = columnWorkers_;
  options.ToolkitOptionsNamingFiles = toolkitOptionsNamingFiles_;
  options.DataFolderError = dataFolderError_;
  // The new stubs stay local until form_ has been replaced. On a second Start the old window is
  // thus destroyed while the stubs it was given still exist.
  auto stubs = std::make_unique<TStubDialogPorts>();
  options.Ports = stubs->Fill(ports_);
  form_ = std::make_unique<TNetworkForm>(options);
  stubs->PrintingForm.MainWindow = form_.get();
  stubs_ = std::move(stubs);
  form_->show();
  // The program's event loop runs once the window is shown: the widgets are
  // polished before the test goes on, as they are for a user.
  QApplication::processEvents();
  // Start-up sizes the window to the screen; the tests use a fixed size.
  form_->resize(1280, 800);
  return *form_;
}

// Resetting an empty pointer does nothing, so a test may call Stop itself and TearDown may call it
// again.
void FormTest::Stop() { form_.reset(); }

// Both counters run on for the life of the window, so the result is the difference: 4 updates
// before and 5 after count as 1.
TRedraws FormTest::RedrawsOf(const std::function<void()>& action) {
  const int updates = Form().Screen().Updates();
  const int passes = Form().View().SurfacePassCount();
  // Runs one step inside a live event loop. The timer that quits is started after the step has
  // returned, so the loop goes round again before it ends.
  auto turn = [](const std::function<void()>& step) {
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
      step();
      QTimer::singleShot(0, &loop, &QEventLoop::quit);
    });
    loop.exec();
  };
  turn(action);
  // What the action posted (steps after an editor's signal, the updater's
  // own turn) is delivered by the loop as it goes on.
  for (int i = 0; i < 3; ++i) turn([] {});
  return TRedraws{Form().Screen().Updates() - updates, Form().View().SurfacePassCount() - passes};
}

// The changed flag is read after RedrawsOf has returned, so edits made by posted steps are
// included.
TActionRedraws FormTest::ActionRedraws(const std::string& name, const std::function<void()>& action) {
  const TRedraws drawn = RedrawsOf(action);
  return TActionRedraws{name, drawn.Updates, drawn.Passes, State().CurrentNetworkStates.SystemUpdatedSinceLoad};
}

void PrintTo(const TActionRedraws& redraws, std::ostream* os) {
  *os << "{" << redraws.Action << ": " << redraws.Updates << " updates, " << redraws.Passes << " passes, "
      << (redraws.Changed ? "changed" : "unchanged") << "}";
}

fs::path FormTest::Example(const std::string& name, const std::string& as) {
  const fs::path to = Work() / (as.empty() ? name : as);
  fs::copy_file(ShippedData() / "ExampleSystems" / name, to, fs::copy_options::overwrite_existing);
  return to;
}

// Needs no window: the network is built and saved directly, and a failed save marks the test
// failed but still returns the path.
fs::path FormTest::SmallSystem(const std::string& name) {
  TNetwork network;
  TNetworkBuilder build(network);
  const int a = build.Joint(10000, 6000);
  const int b = build.Joint(12000, 6000);
  build.Pipe(a, b);
  const fs::path path = Work() / name;
  EXPECT_TRUE(network.SaveSystemFile(path));
  return path;
}

std::vector<std::uint8_t> FileBytes(const fs::path& path) {
  std::vector<std::uint8_t> bytes;
  EXPECT_TRUE(ReadFileBytes(path, bytes)) << path;
  return bytes;
}

void WriteWithVersion(const fs::path& from, const fs::path& to, const std::string& version) {
  std::vector<std::uint8_t> bytes = FileBytes(from);
  // The version is stored as a length byte followed by its characters, five bytes in all. The
  // literal is in two pieces because the 8 would otherwise be read as a further hex digit of the
  // escape.
  const std::string current =
      "\x04"
      "8.16";
  auto at = std::search(bytes.begin(), bytes.end(), current.begin(), current.end());
  ASSERT_NE(at, bytes.end());
  *at = static_cast<std::uint8_t>(version.size());
  // The four old characters are zeroed before the new ones go in, so nothing of the old text
  // remains. The copy has no bound of its own: a text longer than four characters would run into
  // the bytes behind it.
  std::fill(at + 1, at + 5, 0);
  std::copy(version.begin(), version.end(), at + 1);
  std::ofstream out(to, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace corvane::testing

#pragma once
// Each test gets a fresh, empty persistent data folder and a quiet, captured log.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/data/Prefs.h"
#include "engine/data/Storage.h"
#include "progression/SaveRecords.h"
#include "progression/SaveSystem.h"

namespace hb::testing {

class SaveFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    std::string tmpl = (std::filesystem::temp_directory_path() / "hb-progression-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
    std::string why;
    ASSERT_TRUE(storage().setFolder(dir_, &why)) << why;
    log_ = std::make_unique<Log::Capture>();
  }
  void TearDown() override {
    prefs().flush();
    log_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  /// The game's storage and preferences, on the test's folder; each scene of the test is
  /// handed these services, so that a restart finds what the last one left.
  Storage& storage() const { return services_->get<Storage>(); }
  Prefs& prefs() const { return services_->get<Prefs>(); }

  /// What a restart keeps: the files and the flushed preferences.
  void restartPrefs() {
    prefs().flush();
    prefs().reload();
  }

  std::string path(std::string_view file) const { return SaveSystem::pathOf(storage(), file); }
  void writeRecord(std::string_view file, const saves::AnyRecord& record) {
    auto bytes = saves::encodeRecord(record);
    ASSERT_TRUE(bytes.ok()) << bytes.error();
    ASSERT_TRUE(storage().write(path(file), *bytes));
  }
  template <class R>
  R readRecord(std::string_view file) {
    auto bytes = Storage::read(path(file));
    EXPECT_TRUE(bytes.has_value()) << file;
    if (!bytes) return R{};
    auto r = saves::decodeAs<R>(*bytes);
    EXPECT_TRUE(r.ok()) << file << ": " << r.error();
    return r.ok() ? r.value() : R{};
  }

  Log::Capture& log() { return *log_; }

  std::string dir_;
  std::shared_ptr<Services> services_ = std::make_shared<Services>();
  std::unique_ptr<Log::Capture> log_;
};

}  // namespace hb::testing

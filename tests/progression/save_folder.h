#pragma once
// Each test gets a fresh, empty persistent data folder and a quiet, captured log.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Services.h"
#include "engine/data/Prefs.h"
#include "engine/data/Storage.h"
#include "progression/SaveRecords.h"
#include "progression/SaveSystem.h"
#include "support/data_folder.h"

namespace hb::testing {

class SaveFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::setEcho(false);
    ASSERT_TRUE(data_.use(services_));
    dir_ = data_.path();
    log_ = std::make_unique<Log::Capture>();
  }
  void TearDown() override {
    prefs().flush();
    log_.reset();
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

  support::DataFolder data_{"hb-progression"};
  std::string dir_;
  std::shared_ptr<Services> services_ = std::make_shared<Services>();
  std::unique_ptr<Log::Capture> log_;
};

}  // namespace hb::testing

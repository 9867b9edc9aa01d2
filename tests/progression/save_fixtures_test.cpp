/*
 * Checks the save-record codec against stored pairs of binary and JSON files, in both directions
 * and down to the byte. One loader reads the pairs into memory, and most tests walk that list,
 * skipping the undecodable ones where a record is needed. Further tests run the command-line tool
 * as a child process and compare its output and exit status with the same pairs. The last one
 * hands freshly encoded files to an external reader and is skipped when that reader is absent.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/data/nrbf/Decoder.h"
#include "hingebrawl-save/SaveRecordJson.h"
#include "progression/SaveRecords.h"
#include "support/temp_dir.h"

namespace hb::saves {
namespace {

namespace fs = std::filesystem;

const fs::path kDir = HB_TEST_FIXTURES "/nrbf";

// Reads in binary mode so that no byte is translated. A file that cannot be opened gives an empty
// string, which then shows up as a mismatch in the comparison.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct Fixture {
  std::string name;
  std::string bytes;
  std::string json;
  RecordKind kind;  // the record it holds, or is offered as
  // False for names that begin with "bad-". Their JSON is what a failed dump prints.
  bool decodable;
};

// Every NAME.dat with its NAME.json; the record comes from the JSON's "record".
std::vector<Fixture> fixtures() {
  std::vector<Fixture> all;
  // Directory order is unspecified, so the list is sorted by name after the loop to keep runs
  // comparable.
  for (const auto& entry : fs::directory_iterator(kDir)) {
    if (entry.path().extension() != ".dat") continue;
    Fixture f;
    f.name = entry.path().stem().string();
    f.bytes = readFile(entry.path());
    f.json = readFile(fs::path(entry.path()).replace_extension(".json"));
    // The searched text is 11 characters long, so the record name starts at at + 11 and runs to
    // the next quote. With at = 4 and "SkinData", the name starts at 15, the closing quote is at
    // 23, and the length is 23 - 4 - 11 = 8.
    size_t at = f.json.find("\"record\": \"");
    EXPECT_NE(at, std::string::npos) << f.name;
    std::string record = f.json.substr(at + 11, f.json.find('"', at + 11) - at - 11);
    auto kind = recordKindFromName(record);
    EXPECT_TRUE(kind) << f.name << ": " << record;
    // The fallback only gives the field a value; an unknown name has already failed the
    // expectation above.
    f.kind = kind.value_or(RecordKind::WeaponData);
    f.decodable = f.name.rfind("bad-", 0) != 0;
    all.push_back(std::move(f));
  }
  std::sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.name < b.name; });
  // An exact count, so a lost file cannot quietly shrink the loops. Adding a fixture means raising
  // this number.
  EXPECT_EQ(all.size(), 40u) << "fixtures missing from " << kDir;
  return all;
}

// The library name stored with the root object, or an empty string if the bytes do not decode. The
// root must be a class that has a library, as the records here do.
std::string libraryOf(const std::string& bytes) {
  auto v = nrbf::decode(bytes);
  return v ? *v->as<nrbf::ClassObject>()->library : std::string();
}

TEST(SaveFixtures, EveryFixtureDumpsToItsJson) {
  for (const Fixture& f : fixtures()) {
    SCOPED_TRACE(f.name);
    // A failed dump still returns JSON, so the text is compared for the bad fixtures too.
    Dump d = dumpRecord(f.bytes, f.kind);
    EXPECT_EQ(d.decoded, f.decodable) << d.error;
    EXPECT_EQ(d.json, f.json);
    if (f.decodable) {
      // Without an expectation the root class says which record it is.
      EXPECT_EQ(dumpRecord(f.bytes).json, f.json);
    } else {
      EXPECT_FALSE(d.error.empty());
    }
  }
}

TEST(SaveFixtures, EncodingADecodedRecordGivesTheSameBytes) {
  for (const Fixture& f : fixtures()) {
    if (!f.decodable) continue;
    SCOPED_TRACE(f.name);
    auto record = decodeRecord(f.bytes, f.kind);
    ASSERT_TRUE(record) << record.error();
    WriteOptions options;
    // The library name is not part of the decoded record and has to be passed back in. List
    // capacity and version do travel with the record, in its layout.
    options.library = libraryOf(f.bytes);
    auto bytes = encodeRecord(*record, options);
    ASSERT_TRUE(bytes) << bytes.error();
    EXPECT_EQ(*bytes, f.bytes);
  }
}

// Built from the JSON alone (default library, capacity grown as adding entries grows it), the
// bytes are what the runtime wrote for the same record.
TEST(SaveFixtures, EncodingFromJsonGivesTheRuntimesBytes) {
  for (const Fixture& f : fixtures()) {
    if (!f.decodable) continue;
    SCOPED_TRACE(f.name);
    auto c = caseFromJson(f.json);
    ASSERT_TRUE(c) << c.error();
    auto bytes = encodeRecord(c->record);
    ASSERT_TRUE(bytes) << bytes.error();
    // The inequality proves that these two fixtures really depend on something their JSON leaves
    // out: a library name in one, a larger capacity in the other.
    if (f.name == "weapon-other-library" || f.name == "skin-spare-capacity") {
      EXPECT_NE(*bytes, f.bytes);  // these need the case options below
      continue;
    }
    EXPECT_EQ(*bytes, f.bytes);
  }
}

TEST(SaveFixtures, CaseOptionsAndLibraryReproduceTheOddOnes) {
  auto spare = caseFromJson(R"({"record": "SkinData", "options": {"capacity": 300}, "W": [
 {"id": 10, "HP": 500, "checkBuy": true, "checkUse": true},
 {"id": 11, "HP": 650, "checkBuy": false, "checkUse": false}]})");
  ASSERT_TRUE(spare) << spare.error();
  // No WriteOptions are needed here, because the capacity of 300 from the case is kept in the
  // record's own list layout.
  auto bytes = encodeRecord(spare->record);
  ASSERT_TRUE(bytes) << bytes.error();
  EXPECT_EQ(*bytes, readFile(kDir / "skin-spare-capacity.dat"));

  auto other = caseFromJson(readFile(kDir / "weapon-other-library.json"));
  ASSERT_TRUE(other) << other.error();
  WriteOptions options;
  options.library =
      "Company.Game.Persistence.Records, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null";
  bytes = encodeRecord(other->record, options);
  ASSERT_TRUE(bytes) << bytes.error();
  EXPECT_EQ(*bytes, readFile(kDir / "weapon-other-library.dat"));
}

// ---- the command-line tool ---------------------------------------------------------------

struct ToolRun {
  // The exit code, or -1 if the command could not be started or did not exit normally.
  int status;
  std::string out;
};

ToolRun run(const std::string& command) {
  ToolRun r{-1, {}};
  FILE* p = popen(command.c_str(), "r");
  if (!p) return r;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.out.append(buf, n);
  int status = pclose(p);
  // pclose returns a wait status, not an exit code, so it has to be unpacked first.
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// Single quotes keep spaces and other special characters from the shell. Nothing is escaped, so
// the path must not contain a single quote itself.
std::string quoted(const fs::path& p) {
  return "'" + p.string() + "'";
}

const fs::path kTool = fs::path(HB_BUILD_DIR) / "hingebrawl-save";

TEST(SaveTool, DumpPrintsEachFixturesJson) {
  if (!fs::exists(kTool))
    GTEST_SKIP() << kTool << " is not built; build the hingebrawl-save target";
  for (const Fixture& f : fixtures()) {
    SCOPED_TRACE(f.name);
    fs::path dat = kDir / (f.name + ".dat");
    // The error stream is dropped so that only the JSON is compared. An undecodable file gives
    // status 1 but still prints its JSON.
    ToolRun r = run(quoted(kTool) + " dump --expect " + std::string(recordName(f.kind)) + " " +
                    quoted(dat) + " 2>/dev/null");
    EXPECT_EQ(r.status, f.decodable ? 0 : 1);
    EXPECT_EQ(r.out, f.json);
  }
  ToolRun unknown =
      run(quoted(kTool) + " dump " + quoted(kDir / "bad-random-bytes.dat") + " 2>/dev/null");
  EXPECT_EQ(unknown.status, 1);
  EXPECT_EQ(unknown.out, undecodableJson(std::nullopt));
  EXPECT_NE(undecodableJson(std::nullopt).find("\"unknown\""), std::string::npos);
  // A record name the tool does not know gives status 2, which sets a wrong command apart from an
  // undecodable file.
  EXPECT_EQ(run(quoted(kTool) + " dump --expect Nothing x.dat 2>/dev/null").status, 2);
}

TEST(SaveTool, WriteReplacesTheFileWithTheCasesBytes) {
  if (!fs::exists(kTool))
    GTEST_SKIP() << kTool << " is not built; build the hingebrawl-save target";
  hb::support::TempDir tmp("hb-save-tool");
  fs::path dir = tmp.path();
  fs::path out = dir / "Skin.dat";
  { std::ofstream(out) << "old content"; }
  fs::path caseFile = dir / "case.json";
  {
    // The temporary stream closes at the end of the statement, so the case is on disk before the
    // tool reads it.
    std::ofstream(caseFile) << R"({"record": "SkinData", "options": {"capacity": 300}, "W": [
 {"id": 10, "HP": 500, "checkBuy": true, "checkUse": true},
 {"id": 11, "HP": 650, "checkBuy": false, "checkUse": false}]})";
  }
  EXPECT_EQ(run(quoted(kTool) + " write " + quoted(caseFile) + " " + quoted(out)).status, 0);
  EXPECT_EQ(readFile(out), readFile(kDir / "skin-spare-capacity.dat"));

  { std::ofstream(caseFile) << R"({"record": "SkinData", "W": [{"id": 1}]})"; }
  EXPECT_EQ(
      run(quoted(kTool) + " write " + quoted(caseFile) + " " + quoted(out) + " 2>/dev/null").status,
      1);
  // The second case lacks HP and both flags, so it is refused and the earlier output must survive.
  EXPECT_EQ(readFile(out), readFile(kDir / "skin-spare-capacity.dat"));  // left as it was
}

// ---- the runtime's own reader, when it is installed ----------------------------------------

bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string all = path;
  // The <= lets a trailing colon yield one last empty entry: for "/bin:" start reaches 5, the
  // size, and the loop runs once more. An empty entry makes the candidate a relative path, so the
  // current directory is searched, as is usual for PATH.
  for (size_t start = 0; start <= all.size();) {
    size_t end = all.find(':', start);
    if (end == std::string::npos) end = all.size();
    fs::path candidate = fs::path(all.substr(start, end - start)) / program;
    if (access(candidate.c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

TEST(SaveFixtures, RuntimeReaderAcceptsWhatWeWrite) {
  if (!onPath("mono"))
    GTEST_SKIP() << "mono is not on PATH, so nrbf-check cannot read our files with the runtime's "
                    "reader; install mono-runtime to run this check";
  const char* env = std::getenv("HB_NRBF_CHECK");
  // An empty variable counts as unset.
  fs::path check = env && *env ? fs::path(env) : fs::path("/work/shared/tools/nrbf-check");
  if (!fs::exists(check)) GTEST_SKIP() << check << " not found (set HB_NRBF_CHECK)";
  hb::support::TempDir tmp("hb-nrbf-check");
  fs::path dir = tmp.path();
  for (const Fixture& f : fixtures()) {
    if (!f.decodable) continue;
    SCOPED_TRACE(f.name);
    auto c = caseFromJson(f.json);
    ASSERT_TRUE(c) << c.error();
    // Written from the JSON, and written with distinct strings (a different object graph).
    for (bool distinct : {false, true}) {
      WriteOptions options;
      // Both encodings must read back to the same JSON, since sharing strings changes the object
      // graph and not the values.
      options.distinctStrings = distinct;
      auto bytes = encodeRecord(c->record, options);
      ASSERT_TRUE(bytes) << bytes.error();
      fs::path file = dir / (f.name + (distinct ? "-distinct" : "") + ".dat");
      std::ofstream(file, std::ios::binary) << *bytes;
      ToolRun r =
          run(quoted(check) + " --expect " + std::string(recordName(f.kind)) + " " + quoted(file));
      EXPECT_EQ(r.status, 0) << file;
      EXPECT_EQ(r.out, f.json) << file;
    }
  }
}

}  // namespace
}  // namespace hb::saves

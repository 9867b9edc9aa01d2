// hingebrawl-save: looks inside and writes the game's save files.
//   hingebrawl-save dump [--expect RECORD] FILE.dat
//       prints the record as JSON; a file that does not load (as RECORD, when given) prints
//       {"record": RECORD or "unknown", "error": "not decodable"} and exits with 1
//   hingebrawl-save write CASE.json OUT.dat
//       writes the record CASE.json describes (the dump form, plus optional
//       "options": {"capacity": N, "distinctStrings": true}); OUT.dat is replaced atomically.
//       The case is read strictly: an unknown, repeated or wrongly typed key is an error
//       naming the file, where in the record it is and the key
// Exit status: 0 done, 1 not decodable or not written, 2 wrong usage.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/AtomicFile.h"
#include "hingebrawl-save/SaveRecordJson.h"
#include "progression/SaveRecords.h"

namespace {

int usage() {
  std::cerr << "usage: hingebrawl-save dump [--expect RECORD] FILE.dat\n"
               "       hingebrawl-save write CASE.json OUT.dat\n"
               "RECORD: WeaponData, SkinData, PowerData, QuestData, SettingData or StarData\n";
  return 2;
}

bool readFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

int dump(const std::vector<std::string>& args) {
  std::optional<hb::saves::RecordKind> expected;
  std::string file;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--expect") {
      if (i + 1 >= args.size()) return usage();
      expected = hb::saves::recordKindFromName(args[++i]);
      if (!expected) {
        std::cerr << "hingebrawl-save: --expect must name one of the six records\n";
        return 2;
      }
    } else if (file.empty()) {
      file = args[i];
    } else {
      return usage();
    }
  }
  if (file.empty()) return usage();
  std::string bytes;
  hb::saves::Dump d;
  if (!readFile(file, bytes)) {
    d.json = hb::saves::undecodableJson(expected);
    d.error = "cannot read " + file;
  } else {
    d = hb::saves::dumpRecord(bytes, expected);
  }
  std::fwrite(d.json.data(), 1, d.json.size(), stdout);
  std::fflush(stdout);
  if (!d.decoded) {
    std::cerr << "hingebrawl-save: " << file << ": " << d.error << "\n";
    return 1;
  }
  return 0;
}

int write(const std::vector<std::string>& args) {
  if (args.size() != 2) return usage();
  std::string text;
  if (!readFile(args[0], text)) {
    std::cerr << "hingebrawl-save: cannot read " << args[0] << "\n";
    return 1;
  }
  auto c = hb::saves::caseFromJson(text, args[0]);
  if (!c) {
    std::cerr << "hingebrawl-save: " << c.error() << "\n";  // it names the file
    return 1;
  }
  hb::saves::WriteOptions options;
  options.distinctStrings = c->distinctStrings;
  auto bytes = hb::saves::encodeRecord(c->record, options);
  if (!bytes) {
    std::cerr << "hingebrawl-save: " << args[0] << ": " << bytes.error() << "\n";
    return 1;
  }
  std::string error;
  if (!hb::writeFileAtomically(args[1], *bytes, &error)) {
    std::cerr << "hingebrawl-save: " << error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  std::string command = argv[1];
  std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "dump") return dump(args);
  if (command == "write") return write(args);
  return usage();
}

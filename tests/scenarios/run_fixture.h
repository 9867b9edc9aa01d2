#pragma once
// Runs the hingebrawl program in this process, as its command line would.
#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "engine/data/Prefs.h"

namespace hb::test {

struct Ran {
  int code = 0;
  std::string out;  // the summary line
  std::string err;
  /// The value of a summary key ("" when absent).
  std::string key(const std::string& name) const {
    size_t at = (" " + out).find(" " + name + "=");
    if (at == std::string::npos) return "";
    size_t start = at + name.size() + 1;
    return out.substr(start, out.find_first_of(" \n", start) - start);
  }
  /// The summary without the given keys.
  std::string summaryWithout(const std::string& name) const {
    std::istringstream words(out);
    std::string w, s;
    while (words >> w)
      if (w.rfind(name + "=", 0) != 0) s += (s.empty() ? "" : " ") + w;
    return s;
  }
};

inline Ran runProgram(const std::vector<std::string>& args) {
  Ran r;
  ParseResult parsed = CommandLine::parse(args);
  if (parsed.exitCode != 0) {
    r.code = parsed.exitCode;
    r.err = parsed.message;
    return r;
  }
  std::ostringstream o, e;
  r.code = App::run(parsed.options, o, e);
  r.out = o.str();
  r.err = e.str();
  return r;
}

}  // namespace hb::test
